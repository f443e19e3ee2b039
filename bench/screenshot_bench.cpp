// Screenshots of a map-like screen: the 4-bit palette PNG the program writes beside the 24-bit RGB
// PNG it wrote before (libpng's simplified writer, its default compression), same picture.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/support/map_picture.h"
#include "platform/png_screenshot.h"
#include "ratio_reporter.h"

namespace {

// Times two ways of writing one picture to disk and compares the resulting file sizes. Both
// benchmarks take their pixels from Screen() and overwrite a fixed file of their own in each
// iteration. The last file written stays on disk for the size counter and for main, which prints
// both sizes after the run and only then removes the files.
const std::string kPalettePath = std::string(P_tmpdir) + "/atlas16-bench-palette.png";
const std::string kRgbPath = std::string(P_tmpdir) + "/atlas16-bench-rgb.png";

const IndexedPicture& Screen() {
  static const IndexedPicture picture = [] {
    IndexedPicture p;
    p.width = testpic::kWidth;
    p.height = testpic::kHeight;
    p.indices = testpic::MapLike();
    for (int i = 0; i < kPaletteSize; ++i) p.colors[i] = testpic::kEgaRgb[i];
    return p;
  }();
  return picture;
}

// A file that cannot be found counts as 0 bytes, so main can still print its line when a filter
// left a benchmark out.
double FileBytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : 0;
}

void BM_PalettePng(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    if (!WritePalettePng(kPalettePath, Screen(), &error)) state.SkipWithError(error.c_str());
  }
  state.counters["file_bytes"] = FileBytes(kPalettePath);
}
BENCHMARK(BM_PalettePng)->Unit(benchmark::kMillisecond);

// The writer screenshots had before: the colours expanded to RGB, written with png_image.
void BM_RgbPng(benchmark::State& state) {
  const IndexedPicture& screen = Screen();
  std::vector<uint8_t> rgb(screen.indices.size() * 3);
  for (auto _ : state) {
    // The expansion sits inside the timed loop, so its cost counts towards the RGB writer.
    for (size_t i = 0; i < screen.indices.size(); ++i) {
      // Red is in bits 16 to 23: 0xAA5500 becomes the bytes AA, 55, 00.
      uint32_t c = screen.colors[screen.indices[i]];
      rgb[3 * i] = static_cast<uint8_t>(c >> 16);
      rgb[3 * i + 1] = static_cast<uint8_t>(c >> 8);
      rgb[3 * i + 2] = static_cast<uint8_t>(c);
    }
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screen.width);
    image.height = static_cast<png_uint_32>(screen.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are packed without padding, width * 3 bytes each.
    if (!png_image_write_to_file(&image, kRgbPath.c_str(), 0, rgb.data(), 0, nullptr)) {
      state.SkipWithError(image.message);
    }
  }
  state.counters["file_bytes"] = FileBytes(kRgbPath);
}
BENCHMARK(BM_RgbPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int status = RunWithRatios(argc, argv, {{"BM_PalettePng", "BM_RgbPng"}});
  printf("palette PNG %.0f bytes, RGB PNG %.0f bytes\n", FileBytes(kPalettePath),
         FileBytes(kRgbPath));
  remove(kPalettePath.c_str());
  remove(kRgbPath.c_str());
  return status;
}
