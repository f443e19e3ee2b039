// SwitchGrp from a label click to the new map on screen, for map macros read from a zoo archive
// (a loadg of a map-like image and 60 labels), beside DecodeImage of the same image file run for
// run. Each figure is the median of 1,000 runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/devices.h"
#include "core/menubar.h"
#include "core/startup.h"
#include "image/image_decode.h"
#include "platform/dos/file.h"
#include "platform/ega/planes.h"
#include "platform/kit/kit.h"
#include "ratio_reporter.h"
#include "script/command.h"
#include "script/mapgroups.h"
#include "state/paths.h"
#include "state/screen.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "support/map_image.h"
#include "support/null_screen.h"
#include "ui/opening.h"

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
    if (OpenNullScreen(&port) != 0) std::abort();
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
    // An atlas's files are at rest while it is used, not written a moment before.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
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

// Whether both maps show the picture below the menu bar.
bool ScreenHoldsPicture() {
  static const std::vector<uint8_t> px = testpic::MapLike();
  for (int y = menuBarRect.bottom + 1; y < testpic::kHeight; ++y) {
    for (int x = 0; x < testpic::kWidth; ++x) {
      size_t i = static_cast<size_t>(y) * testpic::kWidth + x;
      int colour = 0;
      for (int k = 0; k < 4; ++k) colour |= (EgaPlane(k)[i / 8] >> (7 - i % 8) & 1) << k;
      if (colour != px[i]) return false;
    }
  }
  return true;
}

template <class Op>
double Microseconds(Op op) {
  auto t0 = Clock::now();
  op();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Each run a switch by label click, then DecodeImage of the map's image file from an open
// handle into planes of its own: both see the machine as it is at that moment.
void MapSwitch(benchmark::State& state) {
  int handle = DosOpen((TheAtlas().dir + "/a.map").c_str(), kOpenRead);
  if (handle < 0) std::abort();
  std::vector<uint8_t> planes(kImagePlanes * kImagePlaneSize), scratch(kImageScratchSize);
  DecodeBlock block;
  block.handle = handle;
  for (int k = 0; k < kImagePlanes; ++k) block.planes[k] = planes.data() + k * kImagePlaneSize;
  block.scratch = scratch.data();
  std::vector<double> switches, decodes;
  for (auto _ : state) {
    Hotspot* label = WayOut();
    int16_t status = 0;
    double sw = Microseconds([&] { status = label->click(label, 1); });
    if (status != 0) state.SkipWithError("the switch failed");
    DosSeek(handle, 0, 0);
    double dec = Microseconds([&] { status = DecodeImage(&block); });
    if (status != kImageOk) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(planes.data());
    state.SetIterationTime((sw + dec) / 1e6);
    switches.push_back(sw);
    decodes.push_back(dec);
  }
  DosClose(handle);
  size_t below = static_cast<size_t>(menuBarRect.bottom + 1) * kImageRowBytes;
  if (!ScreenHoldsPicture()) {
    state.SkipWithError("the map on screen is not the picture");
  } else if (!std::equal(planes.begin() + below, planes.begin() + kImagePlaneSize,
                         EgaPlane(0) + below)) {
    state.SkipWithError("decoded planes differ from the map on screen");
  }
  state.SetLabel("DecodeImage");
  state.counters["median_us"] = Median(switches);
  state.counters["peer_median_us"] = Median(decodes);
  state.counters["labels"] = kLabels;
}
BENCHMARK(MapSwitch)->Iterations(kSwitches)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"MapSwitch", "DecodeImage", 1.5}});
}
