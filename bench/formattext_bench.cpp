// FormatText word-wrapping a 1 MB text read through the text source, beside reading the same
// file into memory in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/stream.h"
#include "ratio_reporter.h"
#include "state/textbuf.h"
#include "text/formattext.h"
#include "text/textsource.h"
#include "text/textwindow.h"

namespace {

// Times the word-wrapping of a generated text of 1,048,576 bytes, with plain reading of the same
// file as the yardstick. The file is written once, before the loop of whichever benchmark runs
// first, and is removed with its folder at exit. One benchmark opens it as the text source,
// formats and closes it; the other gathers it through DosFread into a string. The two are paired
// by name for the ratio.
constexpr size_t kTextSize = 1 << 20;
// What a 640-pixel screen leaves for the text.
constexpr int kLimit = 69 * 8;

struct File {
  std::string dir;
  std::string path;

  File() {
    char tmpl[] = "/tmp/a16fXXXXXX";
    dir = mkdtemp(tmpl);
    // Paragraphs of 3 to 8 lines of words, as explanatory texts are written.
    static const char* const kWords[] = {"the ",        "plains ", "river ",  "of ",    "county ",
                                         "rainfall ",   "west ",   "1990 ",   "and ",   "mountain ",
                                         "population ", "a ",      "valley ", "north ", "lies "};
    std::string body;
    // The fixed seed gives the same text in every run. Its first step makes 1103527590: the upper
    // half 16838 leaves 2 modulo 6, so the first paragraph has 5 lines, and 4310654 % 25 = 4 makes
    // the first width 54.
    unsigned seed = 1;
    while (body.size() < kTextSize) {
      seed = seed * 1103515245u + 12345u;
      int lines = 3 + static_cast<int>((seed >> 16) % 6);
      for (int l = 0; l < lines; ++l) {
        std::string line;
        size_t width = 50 + (seed >> 8) % 25;
        // Whole words are added until the width is reached, so a line can pass it by up to 10
        // characters.
        while (line.size() < width) {
          seed = seed * 1103515245u + 12345u;
          line += kWords[(seed >> 16) % std::size(kWords)];
        }
        body += line + "\r\n";
      }
      body += "\r\n";
    }
    // Cuts the overshoot, since the short-read check and the byte rates count on exactly
    // kTextSize.
    body.resize(kTextSize);
    path = dir + "/text.txt";
    std::ofstream(path, std::ios::binary) << body;
  }
  ~File() { std::filesystem::remove_all(dir); }
};

File& Shared() {
  static File file;
  return file;
}

void FormatTextOfAFile(benchmark::State& state) {
  File& f = Shared();
  int lines = 0;
  for (auto _ : state) {
    if (TextSourceOpen(f.path.c_str()) != 0) state.SkipWithError("cannot open the text");
    FormatText(kLimit);
    TextSourceClose();
    // The line count is read before TextReset, and both stay out of the measured time; closing the
    // source is part of it.
    state.PauseTiming();
    lines = textBuffer.lineCount;
    TextReset();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextSize));
}
BENCHMARK(FormatTextOfAFile)->Unit(benchmark::kMillisecond);

void ReadTextIntoMemory(benchmark::State& state) {
  File& f = Shared();
  for (auto _ : state) {
    std::string out;
    DosStream* s = DosFopen(f.path.c_str(), "rb");
    if (!s) state.SkipWithError("cannot open the text");
    char buf[4096];
    for (size_t n; s && (n = DosFread(buf, 1, sizeof buf, s)) > 0;) out.append(buf, n);
    if (s) DosFclose(s);
    if (out.size() != kTextSize) state.SkipWithError("short read");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTextSize));
}
BENCHMARK(ReadTextIntoMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"FormatTextOfAFile", "ReadTextIntoMemory"}});
}
