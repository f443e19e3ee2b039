// The kit's bulk paths beside memcpy of the same bytes: a full-screen PaintRect (every plane
// filled) and a full-screen ReadImage + WriteImage pair (the image's bytes out and back in).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "ratio_reporter.h"

namespace {

constexpr size_t kPlaneBytes = 80 * 350;
constexpr size_t kFillBytes = 4 * kPlaneBytes;

Rect Screen() {
  static Port port;
  static bool ready = [] {
    InitGrafix(-0x0230);
    InitPort(&port);
    return true;
  }();
  (void)ready;
  Rect r;
  ScreenRect(&r);
  return r;
}

void BM_PaintRect(benchmark::State& state) {
  Rect r = Screen();
  PenColor(9);
  for (auto _ : state) {
    PaintRect(&r);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFillBytes);
}
BENCHMARK(BM_PaintRect);

void BM_PaintRectMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kFillBytes, 0x99), to(kFillBytes);
  for (auto _ : state) {
    memcpy(to.data(), from.data(), kFillBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFillBytes);
}
BENCHMARK(BM_PaintRectMemcpy);

void BM_ImageReadWrite(benchmark::State& state) {
  Rect r = Screen();
  std::vector<uint8_t> image(ImageSize(&r));
  for (auto _ : state) {
    ReadImage(&r, image.data());
    WriteImage(&r, image.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * image.size());
}
BENCHMARK(BM_ImageReadWrite);

void BM_ImageReadWriteMemcpy(benchmark::State& state) {
  Rect r = Screen();
  size_t n = ImageSize(&r);
  std::vector<uint8_t> screen(n, 0x5A), image(n);
  for (auto _ : state) {
    memcpy(image.data(), screen.data(), n);
    memcpy(screen.data(), image.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_ImageReadWriteMemcpy);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(
      argc, argv,
      {{"BM_PaintRect", "BM_PaintRectMemcpy"}, {"BM_ImageReadWrite", "BM_ImageReadWriteMemcpy"}});
}
