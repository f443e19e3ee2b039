// A full-map LaserJet page printed on COM1 from Go to the end of the job: through the virtual
// printer into the spool of a print service (a cupsd of the benchmark's own, with a queue that
// writes each PDF into a folder), beside the same job written through a plain port into a file,
// in the same run. The goal: the page in the spool within 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "map_screen.h"
#include "platform/bios/serial.h"
#include "platform/vprinter/print_queue.h"
#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/laserjet.h"
#include "print/port_output.h"
#include "print/screen_capture.h"
#include "ratio_reporter.h"
#include "support/private_cupsd.h"

namespace {

// What the print job does for a LaserJet page on COM1, up to the end of the job.
bool PrintPage() {
  ShowMap();
  if (SetupHalftoneLaser() != 0) return false;
  BuildGreyMap(14, GreyTable(GreyOutput::LaserJet, 1));
  int16_t port = 0;
  bool ok = PrintLaserJet(&port, WriteToCom) == 0 && EndComJob(port);
  FreeHalftone();
  CloseSerialPorts();
  return ok;
}

void LaserJetPageToFile(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "atlas16-vprinter-bench";
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "com1.hpl";
  MapSerialPort(0, file.string());
  for (auto _ : state) {
    if (!PrintPage()) state.SkipWithError("the job failed");
    state.PauseTiming();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
  MapSerialPort(0, "");
  std::filesystem::remove_all(dir);
}
BENCHMARK(LaserJetPageToFile)->Unit(benchmark::kMillisecond);

// One service for the whole run: the client library keeps the server it first found.
struct Service {
  PrivateCupsd cupsd;
  std::string why;
  bool running = cupsd.Start(&why);
};

void LaserJetPageToSpool(benchmark::State& state) {
  static Service service;
  if (!service.running) {
    state.SkipWithError(("no print service: " + service.why).c_str());
    return;
  }
  std::string server = service.cupsd.ServerEnv();
  setenv("CUPS_SERVER", server.c_str() + server.find('=') + 1, 1);
  ShowMap();
  AttachSerialDevice(
      0, std::make_unique<VirtualPrinter>(std::make_unique<PrintQueue>(PrivateCupsd::kQueue)));
  for (auto _ : state) {
    if (!PrintPage()) state.SkipWithError("the job did not reach the spool");
  }
  MapSerialPort(0, "");
}
BENCHMARK(LaserJetPageToSpool)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"LaserJetPageToSpool", "LaserJetPageToFile"}});
}
