// DecodeImage against libpng with its checksums off (the CRC of every chunk, the Adler-32 of the
// image data), on a map-like picture and on each map image of the demo atlas, the same pictures
// saved as 4-bit indexed PNGs. Both decode from memory into 112,000 bytes (four planes, or 350
// packed rows), in turns run for run; both results are checked against each other, and the
// map-like picture's against the picture itself, before a time is reported. Decode/NAME decodes
// one picture again and again, as a map shown again finds the code of its tree kept;
// DecodeEach/all decodes every picture in turn, so that each first builds the code of its tree,
// as a map shown for the first time does.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tests/support/map_picture.h"
#include "image/image_decode.h"
#include "ratio_reporter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Tool(const std::string& args) {
  std::string command = std::string(ATLAS16_TOOLS_DIR) + "/img/atlas16-img " + args;
  return std::system(command.c_str()) == 0;
}

// One picture as a map image and as a 4-bit PNG; `pixels` when its colour indices are known.
struct Picture {
  std::string name;
  Bytes image;
  Bytes png;
  std::vector<uint8_t> pixels;
};

std::vector<Picture> ThePictures() {
  std::vector<Picture> out;
  std::string tmp = std::string(P_tmpdir) + "/atlas16-bench-decode.png";
  Picture map{"map-like", {}, {}, testpic::MapLike()};
  std::string image = std::string(P_tmpdir) + "/atlas16-bench-decode.img";
  if (!testpic::WriteIndexedPng(tmp, map.pixels, testpic::kEgaRgb) ||
      !Tool("encode " + tmp + " " + image))
    std::abort();
  map.png = ReadAll(tmp);
  map.image = ReadAll(image);
  out.push_back(std::move(map));

  std::vector<std::filesystem::path> maps;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(ATLAS16_DEMO_ATLAS "/images", error)) {
    if (entry.path().extension() == ".img") maps.push_back(entry.path());
  }
  if (maps.empty()) std::fprintf(stderr, "no demo atlas maps in %s/images\n", ATLAS16_DEMO_ATLAS);
  std::sort(maps.begin(), maps.end());
  for (const auto& path : maps) {
    if (!Tool("decode " + path.string() + " " + tmp + " >/dev/null")) std::abort();
    out.push_back({path.stem().string(), ReadAll(path.string()), ReadAll(tmp), {}});
  }
  return out;
}

struct MemoryReader {
  const Bytes* data;
  size_t at;
};

// libpng wants exactly n bytes or an error. png_error does not return: it jumps to the setjmp in
// LibpngDecode, so the copy is never reached when the data runs out.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (r->at + n > r->data->size()) png_error(png, "short");
  std::memcpy(out, r->data->data() + r->at, n);
  r->at += n;
}

bool LibpngDecodeNoChecks(const Bytes& file, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    MemoryReader reader{&file, 0};
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    ok = png_get_image_width(png, info) == testpic::kWidth &&
         png_get_image_height(png, info) == testpic::kHeight && png_get_bit_depth(png, info) == 4;
    if (ok) {
      png_read_image(png, rows.data());
      png_read_end(png, nullptr);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// The colour index of pixel i in the planes, and in the packed rows.
int PlanePixel(const std::vector<uint8_t>& planes, size_t i) {
  int c = 0;
  for (int k = 0; k < kImagePlanes; ++k)
    c |= (planes[k * kImagePlaneSize + i / 8] >> (7 - i % 8) & 1) << k;
  return c;
}
int RowPixel(const std::vector<uint8_t>& rows, size_t i) {
  return rows[i / 2] >> (i % 2 ? 0 : 4) & 0xF;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Microseconds(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The two decoders' outputs: four planes, and 350 packed rows.
struct Outputs {
  std::vector<uint8_t> planes = std::vector<uint8_t>(kImagePlanes * kImagePlaneSize);
  std::vector<uint8_t> scratch = std::vector<uint8_t>(kImageScratchSize);
  DecodeBlock block;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(testpic::kHeight * testpic::kWidth / 2);
  std::vector<png_bytep> rows;

  Outputs() {
    for (int k = 0; k < kImagePlanes; ++k) block.planes[k] = planes.data() + k * kImagePlaneSize;
    block.scratch = scratch.data();
    for (int y = 0; y < testpic::kHeight; ++y)
      rows.push_back(pixels.data() + y * testpic::kWidth / 2);
  }
  // Both decoders' times of one picture added to ours and peer; an error, or nullptr.
  const char* Decode(const Picture& picture, double* ours, double* peer) {
    auto t0 = Clock::now();
    bool decoded = DecodeImageBytes(picture.image, &block) == kImageOk;
    benchmark::DoNotOptimize(planes.data());
    *ours += Microseconds(t0);
    t0 = Clock::now();
    bool pngDecoded = LibpngDecodeNoChecks(picture.png, rows);
    benchmark::DoNotOptimize(pixels.data());
    *peer += Microseconds(t0);
    if (!decoded || !pngDecoded) return decoded ? "libpng failed" : "not decoded";
    return nullptr;
  }
  bool Agree(const Picture& picture) const {
    for (size_t i = 0; i < size_t{testpic::kWidth} * testpic::kHeight; ++i) {
      int c = PlanePixel(planes, i);
      if (c != RowPixel(pixels, i) || (!picture.pixels.empty() && c != picture.pixels[i]))
        return false;
    }
    return true;
  }
};

void Decode(benchmark::State& state, const Picture& picture) {
  Outputs out;
  std::vector<double> ours, peer;
  for (auto _ : state) {
    double us = 0, peerUs = 0;
    if (const char* error = out.Decode(picture, &us, &peerUs)) {
      state.SkipWithError(error);
      return;
    }
    ours.push_back(us);
    peer.push_back(peerUs);
  }
  if (!out.Agree(picture)) {
    state.SkipWithError("the two decoders disagree");
    return;
  }
  state.SetLabel("LibpngNoChecks/" + picture.name);
  state.counters["median_us"] = Median(ours);
  state.counters["peer_median_us"] = Median(peer);
  state.counters["file_bytes"] = static_cast<double>(picture.image.size());
  state.counters["png_bytes"] = static_cast<double>(picture.png.size());
}

// Every picture in turn, each decoded by both before the next; the times of a whole round.
void DecodeEach(benchmark::State& state, const std::vector<Picture>& pictures) {
  Outputs out;
  std::vector<double> ours, peer;
  bool checked = false;
  for (auto _ : state) {
    double us = 0, peerUs = 0;
    for (const Picture& picture : pictures) {
      if (const char* error = out.Decode(picture, &us, &peerUs)) {
        state.SkipWithError(error);
        return;
      }
      if (!checked && !out.Agree(picture)) {
        state.SkipWithError("the two decoders disagree");
        return;
      }
    }
    checked = true;
    ours.push_back(us);
    peer.push_back(peerUs);
  }
  state.SetLabel("LibpngNoChecksEach/all");
  state.counters["median_us"] = Median(ours);
  state.counters["peer_median_us"] = Median(peer);
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<Picture> pictures = ThePictures();
  std::vector<RatioPair> pairs;
  for (const Picture& p : pictures) {
    std::string name = "Decode/" + p.name;
    benchmark::RegisterBenchmark(name.c_str(), Decode, p)->Unit(benchmark::kMicrosecond);
    pairs.push_back({name, "LibpngNoChecks/" + p.name, 0.5});
  }
  benchmark::RegisterBenchmark("DecodeEach/all", DecodeEach, pictures)
      ->Unit(benchmark::kMicrosecond);
  pairs.push_back({"DecodeEach/all", "LibpngNoChecksEach/all"});
  return RunWithRatios(argc, argv, pairs);
}
