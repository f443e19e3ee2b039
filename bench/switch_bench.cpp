// SwitchGrp from a label click to the new map on screen, for map macros read from a zoo archive
// (a loadg of a map-like image and 60 labels), beside DecodeImage of the same image file in the
// same run. Each figure is the median of 1,000 runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/devices.h"
#include "core/menubar.h"
#include "core/opening.h"
#include "core/startup.h"
#include "core/workbufs.h"
#include "platform/dos/file.h"
#include "platform/kit/kit.h"
#include "script/command.h"
#include "script/image_decode.h"
#include "script/mapgroups.h"
#include "support/map_image.h"
#include "text/textbuf.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSwitches = 1000;
constexpr int kLabels = 60;

// Map A's label "B" leads to map B and back; the other 59 lead nowhere.
std::string MapMacro(const char* image, const char* other) {
  std::string text = std::string("loadg ") + image + "\n";
  for (int i = 0; i < kLabels - 1; ++i) {
    char line[48];
    std::snprintf(line, sizeof line, "label %d %d %d %d P%d\n", 20 + i % 10 * 60, 30 + i / 10 * 50,
                  70 + i % 10 * 60, 60 + i / 10 * 50, i);
    text += line;
  }
  return text + "label 300 320 360 340 " + other + "\n";
}

struct Atlas {
  std::string dir;
  std::vector<uint8_t> image;
  Port port;

  Atlas() {
    char tmpl[] = "/tmp/a16sXXXXXX";
    dir = mkdtemp(tmpl);
    image = testpic::MakeMapImage(dir + "/a.map", testpic::MapLike(), testpic::kEgaRgb);
    std::filesystem::copy_file(dir + "/a.map", dir + "/b.map");
    std::ofstream(dir + "/a.mac", std::ios::binary) << MapMacro("a.map", "B");
    std::ofstream(dir + "/b.mac", std::ios::binary) << MapMacro("b.map", "A");
    std::string cmd = std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo a " + dir + "/maps.zoo " +
                      dir + "/a.mac " + dir + "/b.mac >/dev/null";
    if (image.empty() || std::system(cmd.c_str()) != 0) std::abort();
    std::filesystem::remove(dir + "/a.mac");
    std::filesystem::remove(dir + "/b.mac");

    // The program after start-up, on the null backend.
    if (InitGrafix(-0x0230) != 0) std::abort();
    SetDisplay(kDisplayGraphics);
    ScreenRect(&screenRect);
    SetRect(&menuBarRect, 0, 0, screenRect.right, 13);
    InitPort(&port);
    screenPort = &port;
    workBufA = static_cast<uint8_t*>(std::malloc(kWorkBufASize));
    workBufC = static_cast<uint8_t*>(std::malloc(kWorkBufCSize));
    AllocWorkBufB();
    offscreenBitmap = MakeBitMap(640, 350);
    if (!offscreenBitmap) std::abort();
    snprintf(APATH, kPathListSize, "%s", dir.c_str());
    openingState = 0;
    BuildMenuBar();
    for (const char* line : {"group A maps\\a.mac", "group B maps\\b.mac"}) DoCommand(line);
    if (SetMap("maps\\a.mac", FindGroup("A")) != 0) std::abort();
  }
  ~Atlas() { std::filesystem::remove_all(dir); }
};

Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

// The label that leads away from the map on screen: the last one its macro made.
Hotspot* WayOut() {
  Hotspot* last = nullptr;
  for (Hotspot* h = globalHotspots; h; h = h->next) last = h;
  return last;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

void SwitchByLabel(benchmark::State& state) {
  TheAtlas();
  std::vector<double> us;
  for (auto _ : state) {
    Hotspot* label = WayOut();
    auto t0 = Clock::now();
    int16_t status = label->click(label, 1);
    auto t1 = Clock::now();
    if (status != 0) state.SkipWithError("the switch failed");
    std::chrono::duration<double> took = t1 - t0;
    state.SetIterationTime(took.count());
    us.push_back(took.count() * 1e6);
  }
  state.counters["median_us"] = Median(us);
  state.counters["labels"] = kLabels;
}
BENCHMARK(SwitchByLabel)->Iterations(kSwitches)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DecodeSameImage(benchmark::State& state) {
  int handle = DosOpen((TheAtlas().dir + "/a.map").c_str(), kOpenRead);
  if (handle < 0) std::abort();
  std::vector<uint8_t> planes(kImagePlanes * kImagePlaneSize), scratch(kImagePlaneSize);
  DecodeBlock block;
  block.handle = handle;
  for (int k = 0; k < kImagePlanes; ++k) block.planes[k] = planes.data() + k * kImagePlaneSize;
  block.scratch = scratch.data();
  std::vector<double> us;
  for (auto _ : state) {
    DosSeek(handle, 0, 0);
    auto t0 = Clock::now();
    int16_t status = DecodeImage(&block);
    auto t1 = Clock::now();
    if (status != kImageOk) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(planes.data());
    std::chrono::duration<double> took = t1 - t0;
    state.SetIterationTime(took.count());
    us.push_back(took.count() * 1e6);
  }
  DosClose(handle);
  state.counters["median_us"] = Median(us);
}
BENCHMARK(DecodeSameImage)->Iterations(kSwitches)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two medians after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("median_us");
      if (!r.error_occurred && it != r.counters.end()) medians_[r.benchmark_name()] = it->second;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double sw = 0, dec = 0;
    for (auto& [name, v] : medians_) {
      if (name.rfind("SwitchByLabel", 0) == 0) sw = v;
      if (name.rfind("DecodeSameImage", 0) == 0) dec = v;
    }
    if (sw > 0 && dec > 0) {
      std::printf("median switch %.1f us, median decode %.1f us, switch / decode = %.2f\n", sw, dec,
                  sw / dec);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
