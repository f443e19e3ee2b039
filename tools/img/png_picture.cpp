/*
 * Converts between 640 x 350 PNG files and a picture of 16 EGA colours, through libpng. Reading
 * has libpng unpack the rows to whole bytes, then hands them to TakeIndexed, which keeps the
 * file's indices, or TakeRgb, which assigns indices; both match colours exactly through
 * EgaRegister, with no rounding to a near one. Writing goes the other way, from the picture's
 * indices and palette. libpng reports errors by jumping back to the setjmp in each function, so
 * that must come before the reading or writing calls.
 */
#include "png_picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/kit/palette.h"
#include "platform/replace_file.h"
#include "script/palette.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

constexpr int kEgaColors = 64;

// The register value of an EGA colour, or -1.
int EgaRegister(uint32_t rgb) {
  // A match is below kEgaColors, so callers can index arrays of that size with it once -1 is ruled
  // out.
  for (int v = 0; v < kEgaColors; ++v) {
    if (EgaColorRgb(static_cast<uint8_t>(v)) == rgb) return v;
  }
  return -1;
}

std::string Hex(uint32_t rgb) {
  char s[8];
  snprintf(s, sizeof s, "#%06x", rgb);
  return s;
}

// Entries that a picture does not set keep the program's default colours, so the menus'
// light (15) and dark (0) colours stay usable.
void StartFromDefaults(Picture* picture) {
  for (int i = 0; i < 16; ++i) picture->palette[i] = static_cast<uint8_t>(defaultPalette[i]);
}

// Fills the picture from 8-bit palette indices. Entries that no pixel uses are kept when they
// are EGA colours.
bool TakeIndexed(const std::vector<uint8_t>& data, png_colorp colors, int count, Picture* picture,
                 std::string* error) {
  bool used[256] = {};
  for (uint8_t i : data) used[i] = true;
  StartFromDefaults(picture);
  for (int i = 0; i < 256; ++i) {
    // An index at or past count has no colour in the file; its reg of -1 makes any use of it fail
    // below. Otherwise the channels join as 0xRRGGBB, so red AA, green 55, blue 00 give AA5500.
    uint32_t rgb = i < count ? colors[i].red << 16 | colors[i].green << 8 | colors[i].blue : 0;
    int reg = i < count ? EgaRegister(rgb) : -1;
    if (used[i] && i >= 16) {
      *error = "colour index " + std::to_string(i) + " is used; at most 16 colours";
      return false;
    }
    if (used[i] && reg < 0) {
      *error = "palette entry " + std::to_string(i) + " (" + Hex(rgb) + ") is not an EGA colour";
      return false;
    }
    // An unused entry of another colour does not fail the file; it keeps the default set above.
    if (i < 16 && reg >= 0) picture->palette[i] = static_cast<uint8_t>(reg);
  }
  picture->pixels = data;
  return true;
}

// Fills the picture from RGB triples. A colour of the default palette keeps its index there (so
// white is 15 and black 0, as the menus expect); the others take the free entries in order.
bool TakeRgb(const std::vector<uint8_t>& data, Picture* picture, std::string* error) {
  std::vector<int> seen;  // register values in order of appearance
  bool present[kEgaColors] = {};
  for (size_t i = 0; i < picture->pixels.size(); ++i) {
    // Three bytes per pixel, the layout ReadPicturePng asks libpng for; the loop's length comes
    // from picture->pixels, which must have its full size on entry.
    uint32_t rgb = data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2];
    int reg = EgaRegister(rgb);
    if (reg < 0) {
      *error = "colour " + Hex(rgb) + " is not an EGA colour";
      return false;
    }
    if (!present[reg]) {
      if (seen.size() == 16) {
        *error = "more than 16 colours";
        return false;
      }
      present[reg] = true;
      seen.push_back(reg);
    }
  }
  StartFromDefaults(picture);
  int indexOf[kEgaColors];
  std::fill(indexOf, indexOf + kEgaColors, -1);
  bool taken[16] = {};
  for (int i = 0; i < 16; ++i) {
    // Should the default palette hold a value twice, only its first place is claimed, which leaves
    // the second free.
    if (present[defaultPalette[i]] && indexOf[defaultPalette[i]] < 0) {
      indexOf[defaultPalette[i]] = i;
      taken[i] = true;
    }
  }
  // The other colours go where the default colour is not in the picture.
  int next = 0;
  // At most 16 values were seen and each holds one place, so next cannot run past 15. If one seen
  // value sits at default index 0 and another is in no default entry, the first keeps 0 and the
  // other gets 1, unless 1 is taken too.
  for (int reg : seen) {
    if (indexOf[reg] >= 0) continue;
    while (taken[next]) ++next;
    taken[next] = true;
    picture->palette[next] = static_cast<uint8_t>(reg);
    indexOf[reg] = next;
  }
  for (size_t i = 0; i < picture->pixels.size(); ++i) {
    uint32_t rgb = data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2];
    // The first pass turned away every colour without a register, so the lookup cannot give -1
    // here.
    picture->pixels[i] = static_cast<uint8_t>(indexOf[EgaRegister(rgb)]);
  }
  return true;
}

}  // namespace

bool ReadPicturePng(const std::string& path, Picture* picture, std::string* error) {
  File f(fopen(path.c_str(), "rb"));
  if (!f) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *error = "png: out of memory";
    return false;
  }
  std::vector<uint8_t> data;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = path + ": not a readable PNG";
    return false;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (width != kPictureWidth || height != kPictureHeight) {
    png_destroy_read_struct(&png, &info, nullptr);
    *error = path + ": " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels; a map image is 640 x 350";
    return false;
  }
  bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  if (indexed) {
    png_set_packing(png);  // one byte per index
  } else {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
  }
  // Row size must be asked for after this call, since it applies the conversions chosen above: 640
  // bytes for indices, 1,920 for RGB.
  png_read_update_info(png, info);
  size_t rowBytes = png_get_rowbytes(png, info);
  data.resize(rowBytes * height);
  for (png_uint_32 y = 0; y < height; ++y) rows.push_back(data.data() + y * rowBytes);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);

  bool ok;
  if (indexed) {
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    ok = TakeIndexed(data, colors, count, picture, error);
  } else {
    ok = TakeRgb(data, picture, error);
  }
  // colors points into info's storage, so the structs are freed only after TakeIndexed is done
  // with it.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) *error = path + ": " + *error;
  return ok;
}

bool WritePicturePng(const std::string& path, const Picture& picture, std::string* error) {
  ReplacementFile f(path);
  if (!f.get()) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "png: out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = path + ": cannot write PNG";
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, kPictureWidth, kPictureHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[16];
  for (int i = 0; i < 16; ++i) {
    uint32_t rgb = EgaColorRgb(picture.palette[i]);
    colors[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                 static_cast<png_byte>(rgb)};
  }
  // The palette has to be set before png_write_info, which writes the chunks ahead of the pixel
  // data.
  png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  png_set_packing(png);  // rows are given one byte per index
  // Each index must fit four bits: two neighbours share a byte with the left one on top, so 3 and
  // 10 become 3A.
  for (int y = 0; y < kPictureHeight; ++y) {
    png_write_row(png, picture.pixels.data() + y * kPictureWidth);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (f.Commit()) return true;
  *error = path + ": " + strerror(errno);
  return false;
}
