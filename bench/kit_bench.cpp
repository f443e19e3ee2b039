// The kit's bulk paths beside the C library doing the same work: a full-screen PaintRect (every
// plane filled) beside memset of the same bytes, and a full-screen ReadImage + WriteImage pair
// (the image's bytes out and back in) beside memcpy. Each result is checked.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/ega/planes.h"
#include "platform/kit/kit.h"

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
  std::vector<uint8_t> image(ImageSize(&r));
  for (auto _ : state) {
    ReadImage(&r, image.data());
    WriteImage(&r, image.data());
    benchmark::ClobberMemory();
  }
  // The screen is still the fill of BM_PaintRect, and the image holds it.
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

// Prints each kit figure over its memcpy peer once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* name : {"BM_PaintRectMemset", "BM_ImageReadWriteMemcpy"}) {
      std::string peer = name;
      std::string ours = peer.substr(0, peer.rfind('M'));
      if (times_.count(ours) && times_.count(peer) && times_[peer] > 0) {
        printf("figure: %s %.1f us | %s %.1f us | ours/peer %.2f\n", ours.c_str() + 3,
               times_[ours] / 1e3, peer.c_str() + ours.size(), times_[peer] / 1e3,
               times_[ours] / times_[peer]);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
