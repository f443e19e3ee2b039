// ReadIndexFile and ShowTextWindow searching an index of 5,000 sorted entries, beside reading
// the same file into memory in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/devices.h"
#include "core/startup.h"
#include "platform/dos/stream.h"
#include "platform/kit/kit.h"
#include "ratio_reporter.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "support/null_screen.h"
#include "text/index_window.h"
#include "text/textwindow.h"
#include "ui/opening.h"

namespace {

// Times reading an index file and opening the text window on a searched entry, against copying the
// same file into a string. The shared fixture writes the 5,000 lines once and also sets up what
// the program code needs: the search path, a null screen and the work buffers. It must therefore
// exist before the first ReadIndexFile, which each benchmark ensures by fetching it ahead of its
// loop.
constexpr int kEntries = 5000;

// B.idx: "B" and four letters counting up, so the lines are sorted; a state in quotes and its
// abbreviation as the group. The search looks for the entry in the middle.
struct Index {
  std::string dir;
  std::string path;
  std::string middle;
  size_t size = 0;

  Index() {
    char tmpl[] = "/tmp/a16iXXXXXX";
    dir = mkdtemp(tmpl);
    static const char* const kStates[][2] = {
        {"New York", "NY"}, {"Ohio", "OH"}, {"South Dakota", "SD"}, {"Texas", "TX"}};
    std::string lines;
    for (int i = 0; i < kEntries; ++i) {
      std::string name = "B";
      // Writes i in base 26, lowest digit first; inserting each letter right after the "B" puts
      // the highest digit in front. Entry 2500 is 0, 3, 18, 4, so its name is "Badse", the one
      // searched for. Four letters reach 456,976 names, so none repeats.
      for (int k = 3, v = i; k >= 0; --k, v /= 26)
        name.insert(1, 1, static_cast<char>('a' + v % 26));
      if (i == kEntries / 2) middle = name;
      const auto& s = kStates[i % 4];
      lines += name + " \"" + s[0] + "\" " + s[1] + "\r\n";
    }
    path = dir + "/B.idx";
    std::ofstream(path, std::ios::binary) << lines;
    size = lines.size();

    // ReadIndexFile is given the bare name B.idx, so the folder has to come from this path.
    snprintf(APATH, kPathListSize, "%s", dir.c_str());
    openingState = 0;
    static Port port;
    OpenNullScreen(&port);
    // Static like the port above, because the global pointers are used long after the constructor
    // ends.
    static std::vector<uint8_t> c(kWorkBufCSize), a(kWorkBufASize);
    workBufC = c.data();
    workBufA = a.data();
  }
  ~Index() { std::filesystem::remove_all(dir); }
};

Index& Shared() {
  static Index index;
  return index;
}

void ReadIndexAndShowSearched(benchmark::State& state) {
  Index& x = Shared();
  for (auto _ : state) {
    // Clearing the text of the round before is part of the measured time.
    TextReset();
    if (ReadIndexFile("B.idx") != 0) state.SkipWithError("the index was not read");
    if (ShowTextWindow("B", x.middle.c_str()) != 0 || !textWindow) {
      state.SkipWithError("no text window");
    }
  }
  TextReset();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * x.size));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(ReadIndexAndShowSearched)->Unit(benchmark::kMillisecond);

void ReadIndexIntoMemory(benchmark::State& state) {
  Index& x = Shared();
  for (auto _ : state) {
    std::string bytes;
    DosStream* s = DosFopen(x.path.c_str(), "rb");
    char buf[4096];
    // A null stream skips the loop, leaving bytes empty, so the size check below reports a failed
    // open too.
    for (size_t n; s && (n = DosFread(buf, 1, sizeof buf, s)) > 0;) bytes.append(buf, n);
    if (s) DosFclose(s);
    if (bytes.size() != x.size) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * x.size));
}
BENCHMARK(ReadIndexIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"ReadIndexAndShowSearched", "ReadIndexIntoMemory"}});
}
