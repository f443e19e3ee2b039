// A LaserJet page's worth of bytes (1,400 rows of 276) sent through WriteToLpt to a regular
// file behind LPT1, beside WriteToFile writing the same rows through a buffered stream, in the
// same run. The counter "ratio" is the port writer's time over the file writer's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bios/printer.h"
#include "platform/dos/stream.h"
#include "print/port_output.h"

namespace {

constexpr int kRows = 1400;
constexpr uint16_t kRowBytes = 276;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void PortBesideFile(benchmark::State& state) {
  char tmpl[] = "/tmp/a16pXXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string port = dir + "/lpt1.prn";
  std::string file = dir + "/page.hpl";
  std::vector<uint8_t> row(kRowBytes, 0x5A);
  MapPrinterPort(0, port);
  int16_t index = 0;
  double portTime = 0;
  double fileTime = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRows; ++r) WriteToLpt(row.data(), kRowBytes, &index);
    ClosePrinterPorts();
    double p = Seconds(start);

    start = std::chrono::steady_clock::now();
    DosStream* s = DosFopen(file.c_str(), "wb");
    DosSetBufferSize(s, 1024);
    for (int r = 0; r < kRows; ++r) WriteToFile(row.data(), kRowBytes, s);
    DosFclose(s);
    double f = Seconds(start);

    std::filesystem::remove(port);
    state.SetIterationTime(p);
    portTime += p;
    fileTime += f;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kRows * kRowBytes);
  state.counters["file_ms"] = 1000 * fileTime / static_cast<double>(state.iterations());
  state.counters["ratio"] = fileTime > 0 ? portTime / fileTime : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(PortBesideFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
