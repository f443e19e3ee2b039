// The kit's bulk paths beside memcpy of the same bytes: a full-screen PaintRect (every plane
// filled) and a full-screen ReadImage + WriteImage pair (the image's bytes out and back in).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

// Prints each kit figure over its memcpy peer once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* name : {"BM_PaintRect", "BM_ImageReadWrite"}) {
      std::string peer = std::string(name) + "Memcpy";
      if (times_.count(name) && times_.count(peer) && times_[peer] > 0) {
        printf("%s / memcpy of the same bytes: %.2f\n", name, times_[name] / times_[peer]);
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
