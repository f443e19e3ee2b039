// DecodeImage on a map-like picture against libpng decoding the same picture saved as a 4-bit
// indexed PNG, with its checksums and with them switched off. All decode from memory into
// 112,000 bytes: four planes, or 350 packed rows; each result is checked against the picture.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/support/map_picture.h"
#include "image/image_decode.h"
#include "ratio_reporter.h"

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

// Whether the planes, or the packed 4-bit rows, hold the picture.
bool PlanesHoldPicture(const std::vector<uint8_t>& planes) {
  static const std::vector<uint8_t> px = testpic::MapLike();
  for (size_t i = 0; i < px.size(); ++i) {
    for (int k = 0; k < kImagePlanes; ++k) {
      int bit = planes[k * kImagePlaneSize + i / 8] >> (7 - i % 8) & 1;
      if (bit != (px[i] >> k & 1)) return false;
    }
  }
  return true;
}

bool RowsHoldPicture(const std::vector<uint8_t>& rows) {
  static const std::vector<uint8_t> px = testpic::MapLike();
  for (size_t i = 0; i < px.size(); ++i) {
    if ((rows[i / 2] >> (i % 2 ? 0 : 4) & 0xF) != px[i]) return false;
  }
  return true;
}

void BM_DecodeImage(benchmark::State& state) {
  const Bytes& file = TheFiles().image;
  std::vector<uint8_t> planes(kImagePlanes * kImagePlaneSize), scratch(kImageScratchSize);
  DecodeBlock block;
  for (int k = 0; k < kImagePlanes; ++k) block.planes[k] = planes.data() + k * kImagePlaneSize;
  block.scratch = scratch.data();
  for (auto _ : state) {
    if (DecodeImageBytes(file, &block) != kImageOk) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(planes.data());
  }
  if (!PlanesHoldPicture(planes)) state.SkipWithError("wrong picture");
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

// checks false: the CRC of every chunk and the Adler-32 of the image data are not verified.
void LibpngDecode(benchmark::State& state, bool checks) {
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
      if (!checks) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
      }
      MemoryReader reader{&file, 0};
      png_set_read_fn(png, &reader, ReadFromMemory);
      png_read_info(png, info);
      png_read_image(png, rows.data());
      png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  if (!RowsHoldPicture(pixels)) state.SkipWithError("wrong picture");
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
void BM_LibpngDecode(benchmark::State& state) {
  LibpngDecode(state, true);
}
BENCHMARK(BM_LibpngDecode)->Unit(benchmark::kMicrosecond);
void BM_LibpngDecodeNoChecks(benchmark::State& state) {
  LibpngDecode(state, false);
}
BENCHMARK(BM_LibpngDecodeNoChecks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("map image %zu bytes, 4-bit PNG %zu bytes\n", TheFiles().image.size(),
              TheFiles().png.size());
  return RunWithRatios(argc, argv,
                       {{"BM_DecodeImage", "BM_LibpngDecode", 0.5},
                        {"BM_DecodeImage", "BM_LibpngDecodeNoChecks", 0.5}});
}
