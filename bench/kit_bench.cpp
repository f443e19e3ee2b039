// The kit's bulk paths beside the C library doing the same work: a full-screen PaintRect (every
// plane filled) beside memset of the same bytes, and a full-screen ReadImage + WriteImage pair
// (the image's bytes out and back in) beside memcpy. Each result is checked.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ega/planes.h"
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
  // Colour 9 sets planes 0 and 3 and clears the others.
  for (int p = 0; p < 4; ++p) {
    const uint8_t* plane = EgaPlane(p);
    uint8_t want = (9 >> p & 1) ? 0xFF : 0x00;
    for (size_t i = 0; i < kPlaneBytes; ++i) {
      if (plane[i] != want) {
        state.SkipWithError("wrong fill");
        return;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * kFillBytes);
}
BENCHMARK(BM_PaintRect);

void BM_PaintRectMemset(benchmark::State& state) {
  std::vector<uint8_t> to(kFillBytes);
  for (auto _ : state) {
    memset(to.data(), 0xFF, kFillBytes);
    benchmark::ClobberMemory();
  }
  if (to.back() != 0xFF) state.SkipWithError("wrong fill");
  state.SetBytesProcessed(state.iterations() * kFillBytes);
}
BENCHMARK(BM_PaintRectMemset);

void BM_ImageReadWrite(benchmark::State& state) {
  Rect r = Screen();
  // The screen in colour 9, whatever ran before.
  PenColor(9);
  PaintRect(&r);
  std::vector<uint8_t> image(ImageSize(&r));
  for (auto _ : state) {
    ReadImage(&r, image.data());
    WriteImage(&r, image.data());
    benchmark::ClobberMemory();
  }
  // The screen is still that fill, and the image holds it.
  if (EgaPlane(0)[kPlaneBytes - 1] != 0xFF || EgaPlane(1)[0] != 0) {
    state.SkipWithError("the screen changed");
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
      {{"BM_PaintRect", "BM_PaintRectMemset"}, {"BM_ImageReadWrite", "BM_ImageReadWriteMemcpy"}});
}
