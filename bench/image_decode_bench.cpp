// DecodeImage on a map-like picture against libpng decoding the same picture saved as a 4-bit
// indexed PNG. Both decode from memory into 112,000 bytes: four planes, or 350 packed rows.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/map_picture.h"
#include "script/image_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The picture as a 4-bit PNG and as a packed map image made by the converter.
struct Files {
  Bytes png;
  Bytes image;
  Files() {
    std::string dir = P_tmpdir;
    std::string pngPath = dir + "/atlas16-bench-map.png";
    std::string imagePath = dir + "/atlas16-bench-map.img";
    if (!testpic::WriteIndexedPng(pngPath, testpic::MapLike(), testpic::kEgaRgb)) std::abort();
    std::string command =
        std::string(ATLAS16_TOOLS_DIR) + "/img/atlas16-img encode " + pngPath + " " + imagePath;
    if (std::system(command.c_str()) != 0) std::abort();
    png = ReadAll(pngPath);
    image = ReadAll(imagePath);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void BM_DecodeImage(benchmark::State& state) {
  const Bytes& file = TheFiles().image;
  std::vector<uint8_t> planes(kImagePlanes * kImagePlaneSize), scratch(kImagePlaneSize);
  DecodeBlock block;
  for (int k = 0; k < kImagePlanes; ++k) block.planes[k] = planes.data() + k * kImagePlaneSize;
  block.scratch = scratch.data();
  for (auto _ : state) {
    if (DecodeImageBytes(file, &block) != kImageOk) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(planes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DecodeImage)->Unit(benchmark::kMicrosecond);

struct MemoryReader {
  const Bytes* data;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (r->at + n > r->data->size()) png_error(png, "short");
  std::memcpy(out, r->data->data() + r->at, n);
  r->at += n;
}

void BM_LibpngDecode(benchmark::State& state) {
  const Bytes& file = TheFiles().png;
  std::vector<uint8_t> pixels(testpic::kHeight * testpic::kWidth / 2);
  std::vector<png_bytep> rows;
  for (int y = 0; y < testpic::kHeight; ++y)
    rows.push_back(pixels.data() + y * testpic::kWidth / 2);
  for (auto _ : state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
      state.SkipWithError("not decoded");
    } else {
      MemoryReader reader{&file, 0};
      png_set_read_fn(png, &reader, ReadFromMemory);
      png_read_info(png, info);
      png_read_image(png, rows.data());
      png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ours = reporter.times["BM_DecodeImage"];
  double peer = reporter.times["BM_LibpngDecode"];
  if (ours > 0 && peer > 0) {
    printf("DecodeImage: %.1f us, libpng: %.1f us, libpng / DecodeImage = %.2f\n", ours, peer,
           peer / ours);
    printf("map image %zu bytes, 4-bit PNG %zu bytes\n", TheFiles().image.size(),
           TheFiles().png.size());
  }
  benchmark::Shutdown();
  return 0;
}
