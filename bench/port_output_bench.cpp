// A LaserJet page's worth of bytes (1,400 rows of 276) sent through WriteToLpt to a regular
// file behind LPT1, beside WriteToFile writing the same rows through the job's 1,024-byte
// stream buffer, in the same run. Both files are checked to hold the page before a time is
// reported.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bios/printer.h"
#include "platform/dos/stream.h"
#include "print/port_output.h"
#include "ratio_reporter.h"

namespace {

// Sends the same rows of bytes down two output paths, a printer port mapped to a file and a
// buffered stream, and compares the times. Both benchmarks share a scratch directory and one row,
// made on first use and removed at exit. One iteration is a whole page, 1,400 x 276 = 386,400
// bytes.
constexpr int kRows = 1400;
constexpr uint16_t kRowBytes = 276;

struct Scratch {
  std::string dir;
  std::vector<uint8_t> row = std::vector<uint8_t>(kRowBytes, 0x5A);
  Scratch() {
    char tmpl[] = "/tmp/a16pXXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
};

Scratch& Shared() {
  static Scratch scratch;
  return scratch;
}

// Whether the file holds the page: every row, in order.
bool HoldsPage(const std::string& path, const std::vector<uint8_t>& row) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.size() != size_t{kRows} * kRowBytes) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != row[i % kRowBytes]) return false;
  }
  return true;
}

void SendPageToLpt(benchmark::State& state) {
  Scratch& s = Shared();
  std::string port = s.dir + "/lpt1.prn";
  MapPrinterPort(0, port);
  int16_t index = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(port);
    state.ResumeTiming();
    for (int r = 0; r < kRows; ++r) WriteToLpt(s.row.data(), kRowBytes, &index);
    ClosePrinterPorts();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRows * kRowBytes);
  MapPrinterPort(0, "");
  if (!HoldsPage(port, s.row)) state.SkipWithError("the port's file does not hold the page");
}
BENCHMARK(SendPageToLpt)->Unit(benchmark::kMillisecond);

void WritePageToFile(benchmark::State& state) {
  Scratch& s = Shared();
  std::string file = s.dir + "/page.hpl";
  for (auto _ : state) {
    DosStream* out = DosFopen(file.c_str(), "wb");
    DosSetBufferSize(out, 1024);
    for (int r = 0; r < kRows; ++r) WriteToFile(s.row.data(), kRowBytes, out);
    DosFclose(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRows * kRowBytes);
  if (!HoldsPage(file, s.row)) state.SkipWithError("the file does not hold the page");
}
BENCHMARK(WritePageToFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"SendPageToLpt", "WritePageToFile"}});
}
