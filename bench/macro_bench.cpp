// The macro runner over a 1,000-line macro of label lines read from disk, and the text stream
// taking a 1 MB text, each beside reading the same file into memory in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/dos/stream.h"
#include "ratio_reporter.h"
#include "script/command.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "text/textwindow.h"
#include "ui/opening.h"

namespace {

constexpr int kMacroLines = 1000;
constexpr size_t kTextSize = 1 << 20;

// The temporary directory and the two inputs in it, with their sizes for the byte rates and the
// short-read checks.
struct Files {
  std::string dir;
  std::string macro;  // bench.mac
  std::string text;   // text.txt
  size_t macroSize = 0;
  size_t textSize = 0;

  Files() {
    // mkdtemp overwrites the X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/a16mXXXXXX";
    dir = mkdtemp(tmpl);
    std::string lines;
    for (int i = 0; i < kMacroLines; ++i) {
      char line[80];
      std::snprintf(line, sizeof line, "label %d %d %d %d \"Place %d\"\r\n", 10 + i % 600,
                    20 + i % 300, 40 + i % 600, 34 + i % 300, i);
      lines += line;
    }
    macro = dir + "/bench.mac";
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // benchmark opens it.
    std::ofstream(macro, std::ios::binary) << lines;
    macroSize = lines.size();

    // Lines of words, 40 to 69 characters, as a text file or a message log would hold.
    std::string body;
    // The fixed seed gives the same text in each run of the program. From seed 1 the first width
    // is 41, and the next seed, 1103527590, shifted down 16 bits is 16838, which picks word 6,
    // "lake ".
    for (unsigned seed = 1; body.size() < kTextSize;) {
      std::string line;
      size_t width = 40 + seed % 30;
      while (line.size() < width) {
        seed = seed * 1103515245u + 12345u;
        static const char* const kWords[] = {"map ", "state ", "county ", "river ",
                                             "the ", "of ",    "lake ",   "1990 "};
        line += kWords[(seed >> 16) % 8];
      }
      body += line + "\r\n";
    }
    // The loop stops somewhere past the size, so the tail is cut to make exactly 1,048,576 bytes.
    body.resize(kTextSize);
    text = dir + "/text.txt";
    std::ofstream(text, std::ios::binary) << body;
    textSize = body.size();

    // Lets the macro command name bench.mac without its directory.
    snprintf(APATH, kPathListSize, "%s", dir.c_str());
    openingState = 0;  // no opening screen to poll
  }
  ~Files() { std::filesystem::remove_all(dir); }
};

// Built on first use, which the benchmarks make before their timed loops, and removed at normal
// exit.
Files& Shared() {
  static Files files;
  return files;
}

// Gives an empty string when the file cannot be opened; the reading benchmarks catch that by
// comparing sizes.
std::string ReadWhole(const std::string& path) {
  std::string out;
  DosStream* s = DosFopen(path.c_str(), "rb");
  if (!s) return out;
  char buf[4096];
  for (size_t n; (n = DosFread(buf, 1, sizeof buf, s)) > 0;) out.append(buf, n);
  DosFclose(s);
  return out;
}

void RunMacroFromDisk(benchmark::State& state) {
  // Needed before DoCommand even apart from the size, since building the files also sets APATH and
  // openingState.
  Files& f = Shared();
  for (auto _ : state) {
    if (DoCommand("macro bench.mac") != 0) state.SkipWithError("the macro failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.macroSize));
  state.SetItemsProcessed(state.iterations() * kMacroLines);
}
BENCHMARK(RunMacroFromDisk)->Unit(benchmark::kMicrosecond);

void ReadMacroIntoMemory(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) {
    std::string bytes = ReadWhole(f.macro);
    if (bytes.size() != f.macroSize) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.macroSize));
}
BENCHMARK(ReadMacroIntoMemory)->Unit(benchmark::kMicrosecond);

void PutTextString(benchmark::State& state) {
  Files& f = Shared();
  // Read once ahead of the loop, so disk time stays out of the figure.
  std::string text = ReadWhole(f.text);
  for (auto _ : state) {
    if (TextPutString(text.c_str()) != 0) state.SkipWithError("the buffer was full");
    // Emptying the buffer is not timed, but without it each run would add another 1 MB to the
    // last.
    state.PauseTiming();
    TextReset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.textSize));
}
BENCHMARK(PutTextString)->Unit(benchmark::kMillisecond);

void ReadTextIntoMemory(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) {
    std::string bytes = ReadWhole(f.text);
    if (bytes.size() != f.textSize) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.textSize));
}
BENCHMARK(ReadTextIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(
      argc, argv,
      {{"RunMacroFromDisk", "ReadMacroIntoMemory"}, {"PutTextString", "ReadTextIntoMemory"}});
}
