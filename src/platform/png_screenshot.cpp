/*
 * Turns the emulated screen into a 4-bit palette PNG and reads PNGs back into 32-bit pixels. A
 * screenshot is composed as one index a pixel, packed two to a byte, and encoded by libpng into a
 * replacement file that takes the final name only after a successful commit. Encoding errors jump
 * back into WritePacked, which turns them into a false return and a message for the caller.
 */
#include "platform/png_screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "platform/kit/frame.h"
#include "platform/replace_file.h"

namespace {

// The reason libpng gave up, kept for the message.
struct WriteFailure {
  char text[128] = "";
};

// libpng requires that an error handler never returns. The message is copied before the jump, cut
// to 127 characters if longer.
void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
  snprintf(failure->text, sizeof failure->text, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Two pixels a byte, the left one in the high half.
std::vector<uint8_t> PackedRows(const IndexedPicture& picture, size_t* rowBytes) {
  *rowBytes = (static_cast<size_t>(picture.width) + 1) / 2;
  // The width is rounded up, so 5 pixels take 3 bytes. The zero fill matters because pixels are
  // ORed in, and it leaves the unused half of an odd row's last byte at 0.
  std::vector<uint8_t> packed(*rowBytes * picture.height, 0);
  const uint8_t* in = picture.indices.data();
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = packed.data() + y * *rowBytes;
    for (int x = 0; x < picture.width; ++x, ++in) {
      // Indices 0x0A then 0x03 pack to 0xA3. The mask keeps a larger index from spilling into its
      // neighbour's half.
      row[x >> 1] |= static_cast<uint8_t>((*in & 0x0F) << ((x & 1) ? 0 : 4));
    }
  }
  return packed;
}

// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool WritePacked(FILE* file, const IndexedPicture& picture, const uint8_t* packed, size_t rowBytes,
                 WriteFailure* failure) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // An error in any later libpng call resumes here with a nonzero result. png and info are not
  // assigned between setjmp and those calls, so both still hold their values for the cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // Palette rows gain nothing from filtering; a fast deflate keeps a screenshot near a
  // millisecond with most of the size of the best.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  // The depth of 4 must match the packing in PackedRows, and the header comes before the palette
  // because libpng checks the palette's size against it.
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_color colors[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) {
    colors[i] = {static_cast<png_byte>(picture.colors[i] >> 16),
                 static_cast<png_byte>(picture.colors[i] >> 8),
                 static_cast<png_byte>(picture.colors[i])};
  }
  png_set_PLTE(png, info, colors, kPaletteSize);
  // A 4:3 display of width x height pixels has pixels 3 * height / (4 * width) as wide as high:
  // per unit there are 3 * width of them across for every 4 * height down.
  png_uint_32 across = 3u * static_cast<png_uint_32>(picture.width);
  png_uint_32 down = 4u * static_cast<png_uint_32>(picture.height);
  // For 640 x 350, 1920 and 1400 share 40, which gives 48 and 35.
  png_uint_32 common = std::gcd(across, down);
  png_set_pHYs(png, info, across / common, down / common, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) png_write_row(png, packed + y * rowBytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePalettePng(const std::string& path, const IndexedPicture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.indices.size() != static_cast<size_t>(picture.width) * picture.height) {
    *error = path + ": no picture to write";
    return false;
  }
  size_t rowBytes = 0;
  // The buffer lives in this frame, which the error jump does not cross, so it is freed normally.
  std::vector<uint8_t> packed = PackedRows(picture, &rowBytes);
  ReplacementFile file(path);
  if (!file.get()) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  WriteFailure failure;
  // A failed stream write is reported with the system's reason, other failures with libpng's text.
  if (!WritePacked(file.get(), picture, packed.data(), rowBytes, &failure)) {
    *error = path + ": " + (ferror(file.get()) ? strerror(errno) : failure.text);
    return false;
  }
  if (file.Commit()) return true;
  *error = path + ": " + strerror(errno);
  return false;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height,
             std::string* error) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = path + ": " + image.message;
    return false;
  }
  // Set after the header is read, since that step fills in the file's own format.
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  pixels->assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

bool WriteScreenshot(const std::string& path, std::string* error) {
  IndexedPicture picture;
  ComposeIndices(&picture.indices, &picture.width, &picture.height);
  ShownColors(picture.colors);
  for (uint32_t& c : picture.colors) c &= 0xFFFFFF;
  return WritePalettePng(path, picture, error);
}
