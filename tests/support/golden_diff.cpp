// golden-diff REFERENCE CANDIDATE DIFF: writes DIFF, a picture of where the two PNGs differ (the
// reference dimmed, differing pixels in red, the part only one of them covers in blue) and
// prints how many pixels differ. Exit status 0 when they are the same, 1 when not, 2 on error.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/png_screenshot.h"

namespace {

constexpr uint32_t kDiffer = 0xFFFF0000;
constexpr uint32_t kOutside = 0xFF0000FF;

// A quarter of the pixel's brightness, in grey.
uint32_t Dimmed(uint32_t argb) {
  uint32_t grey = (((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 12;
  return 0xFF000000 | grey << 16 | grey << 8 | grey;
}

bool WriteRgba(const std::string& path, const std::vector<uint32_t>& argb, int w, int h) {
  std::vector<uint8_t> rgba;
  rgba.reserve(argb.size() * 4);
  for (uint32_t p : argb) {
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(p >> shift));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: golden-diff REFERENCE CANDIDATE DIFF\n");
    return 2;
  }
  std::vector<uint32_t> ref, cand;
  int rw = 0, rh = 0, cw = 0, ch = 0;
  std::string error;
  if (!ReadPng(argv[1], &ref, &rw, &rh, &error) || !ReadPng(argv[2], &cand, &cw, &ch, &error)) {
    fprintf(stderr, "golden-diff: %s\n", error.c_str());
    return 2;
  }
  int w = std::max(rw, cw);
  int h = std::max(rh, ch);
  std::vector<uint32_t> diff(static_cast<size_t>(w) * h);
  long differ = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& out = diff[static_cast<size_t>(y) * w + x];
      bool inRef = x < rw && y < rh;
      bool inCand = x < cw && y < ch;
      if (!inRef || !inCand) {
        out = kOutside;
        ++differ;
        continue;
      }
      uint32_t r = ref[static_cast<size_t>(y) * rw + x];
      bool same = r == cand[static_cast<size_t>(y) * cw + x];
      out = same ? Dimmed(r) : kDiffer;
      if (!same) ++differ;
    }
  }
  if (!WriteRgba(argv[3], diff, w, h)) {
    fprintf(stderr, "golden-diff: cannot write %s\n", argv[3]);
    return 2;
  }
  printf("%ld of %d x %d pixels differ", differ, w, h);
  if (rw != cw || rh != ch) printf(" (%d x %d against %d x %d)", rw, rh, cw, ch);
  printf("\n");
  return differ ? 1 : 0;
}
