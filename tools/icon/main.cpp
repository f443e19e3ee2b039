// atlas16-icon OUTDIR: the program's icon, drawn below in the default 16 colours as a 32 x 32
// picture of its screen (menu bar, a map with a state picked, the pointer), written into an icon
// theme tree: OUTDIR/NxN/apps/atlas16.png for N = 32, 48, 64, 128, 256 and
// OUTDIR/scalable/apps/atlas16.svg.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

// '.' is transparent; the letters are colours of the default palette.
constexpr const char* kPicture[kSize] = {
    "................................", "................................",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWKWKWWKWKWKWWKWKWWWWWWWKKWWK.", ".KWWKKKWKKWKKKWWKKKKWWWWWWKKWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    ".KbbbbbbbbbbbbbbbbbbbbbbbbbbbbK.", ".KbbggggggGggggggGgbbbbbbbbbbbK.",
    ".KbbggggggGggggggGggbbggggbbbbK.", ".KbbggggggGYYYYYYGgggbgggggbbbK.",
    ".KbbggggggGYYYYYYGggggggggggbbK.", ".KbbggggggGYYYYYYGggggggggggbbK.",
    ".KbbGGGGGGGGGGGGGGGGGGGGGGGbbbK.", ".KbbbgggggGggGgggGgggggggggbbbK.",
    ".KbbbgggggGggGgggGgggRRgggbbbbK.", ".KbbbbggggGggGgggGgggRRggbbbbbK.",
    ".KbbbbbgggGggGgggGggggggbbbbbbK.", ".KbbbbbbbggggGgggGgggbKgbbbbbbK.",
    ".KbbbbbbbbbbgGgggggbbbKKbbbbbbK.", ".KbbbbbbbbbbbggggbbbbbKWKbbbbbK.",
    ".KbbbbbbbbbbbbggbbbbbbKWWKbbbbK.", ".KbbbbbbbbbbbbbbbbbbbbKWWWKbbbK.",
    ".KbbbbbbbbbbbbbbbbbbbbKWWWWKbbK.", ".KbbbbbbbbbbbbbbbbbbbbKWWKKKbbK.",
    ".KbbbbbbbbbbbbbbbbbbbbKKWKbbbbK.", ".KbbbbbbbbbbbbbbbbbbbbbbbKbbbbK.",
    ".KbbbbbbbbbbbbbbbbbbbbbbbbbbbbK.", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.",
    "................................", "................................",
};

struct Ink {
  char key;
  uint32_t rgb;
};

constexpr Ink kInks[] = {
    {'K', 0x000000},  // black
    {'W', 0xFFFFFF},  // white
    {'b', 0x5555FF},  // light blue
    {'g', 0x55FF55},  // light green
    {'G', 0x00AA00},  // green
    {'Y', 0xFFFF55},  // yellow
    {'R', 0xAA0000},  // red
};

// 0xRRGGBB of a letter; false for transparent or unknown.
bool InkOf(char key, uint32_t* rgb) {
  for (const Ink& ink : kInks) {
    if (ink.key == key) {
      *rgb = ink.rgb;
      return true;
    }
  }
  return false;
}

// Each picture pixel as a block of whole pixels, the nearest picture pixel for each: at whole
// multiples of 32 squares of one size, at 48 rows and columns of one and two pixels in turn. The
// icon stays as sharp as the screen.
bool WritePng(const std::filesystem::path& path, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint32_t rgb;
      if (!InkOf(kPicture[y * kSize / size][x * kSize / size], &rgb)) continue;
      uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = static_cast<uint8_t>(rgb >> 16);
      px[1] = static_cast<uint8_t>(rgb >> 8);
      px[2] = static_cast<uint8_t>(rgb);
      px[3] = 0xFF;
    }
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    fprintf(stderr, "atlas16-icon: %s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

// One square per run of equal pixels in a row.
bool WriteSvg(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 "
      << kSize << " " << kSize << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize;) {
      int end = x + 1;
      while (end < kSize && kPicture[y][end] == kPicture[y][x]) ++end;
      uint32_t rgb;
      if (InkOf(kPicture[y][x], &rgb)) {
        char fill[8];
        snprintf(fill, sizeof fill, "#%06X", rgb);
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
            << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
      }
      x = end;
    }
  }
  out << "</svg>\n";
  out.close();
  if (!out) fprintf(stderr, "atlas16-icon: %s: cannot write\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: atlas16-icon OUTDIR\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  std::error_code ec;
  bool ok = true;
  for (int size : {32, 48, 64, 128, 256}) {
    std::filesystem::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir, ec);
    ok &= WritePng(dir / "atlas16.png", size);
  }
  std::filesystem::create_directories(root / "scalable/apps", ec);
  ok &= WriteSvg(root / "scalable/apps/atlas16.svg");
  return ok ? 0 : 1;
}
