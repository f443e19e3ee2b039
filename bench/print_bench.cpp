// Each printer driver and file writer printing a map-like screen into memory, and the TIFF writer
// beside libtiff writing the same 4-bit grey picture (the same capture and packing feed both).
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/support/map_picture.h"
#include "core/devices.h"
#include "map_screen.h"
#include "platform/ega/planes.h"
#include "platform/kit/kit.h"
#include "print/epson.h"
#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/laserjet.h"
#include "print/pcx.h"
#include "print/screen_capture.h"
#include "print/thinkjet.h"
#include "print/tiff.h"
#include "ratio_reporter.h"
#include "state/screen.h"
#include "state/workbufs.h"
#include "support/null_screen.h"

namespace {

struct Memory {
  std::vector<uint8_t> bytes;
  size_t at = 0;
};

uint16_t ToMemory(const void* data, uint16_t count, void* context) {
  auto* m = static_cast<Memory*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  m->bytes.insert(m->bytes.end(), p, p + count);
  return count;
}

template <int16_t (*Setup)(), int16_t (*Driver)(void*, OutputFn)>
void Print(benchmark::State& state, GreyOutput grey, int16_t levels) {
  ShowMap();
  if constexpr (Setup != nullptr) {
    if (Setup() != 0) state.SkipWithError("no memory for the halftone");
  }
  BuildGreyMap(levels, GreyTable(grey, 1));
  Memory out;
  for (auto _ : state) {
    out.bytes.clear();
    if (Driver(&out, ToMemory) != 0) state.SkipWithError("the driver failed");
    benchmark::DoNotOptimize(out.bytes.data());
  }
  FreeHalftone();
  state.counters["bytes"] = static_cast<double>(out.bytes.size());
}

void PrintEpson(benchmark::State& state) {
  Print<SetupHalftoneDotMatrix, ::PrintEpson>(state, GreyOutput::DotMatrix, 9);
}
void PrintLaserJet(benchmark::State& state) {
  Print<SetupHalftoneLaser, ::PrintLaserJet>(state, GreyOutput::LaserJet, 14);
}
void PrintThinkJet(benchmark::State& state) {
  Print<SetupHalftoneThinkJet, ::PrintThinkJet>(state, GreyOutput::ThinkJet, 8);
}
void WriteTiff(benchmark::State& state) {
  Print<nullptr, ::WriteTiff>(state, GreyOutput::Tiff, 16);
}
void WritePcx(benchmark::State& state) {
  Print<nullptr, ::WritePcx>(state, GreyOutput::Tiff, 16);
}
BENCHMARK(PrintEpson)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintLaserJet)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintThinkJet)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePcx)->Unit(benchmark::kMillisecond);

// libtiff's client procedures over memory.
tmsize_t MemRead(thandle_t, void*, tmsize_t) {
  return 0;
}
tmsize_t MemWrite(thandle_t h, void* data, tmsize_t n) {
  auto* m = static_cast<Memory*>(h);
  if (m->bytes.size() < m->at + n) m->bytes.resize(m->at + n);
  std::memcpy(m->bytes.data() + m->at, data, static_cast<size_t>(n));
  m->at += static_cast<size_t>(n);
  return n;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<Memory*>(h);
  size_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
  m->at = base + off;
  return m->at;
}
int MemClose(thandle_t) {
  return 0;
}
toff_t MemSize(thandle_t h) {
  return static_cast<Memory*>(h)->bytes.size();
}

void LibtiffWrite(benchmark::State& state) {
  ShowMap();
  BuildGreyMap(16, GreyTable(GreyOutput::Tiff, 1));
  const int first = FirstCaptureRow();
  const int rows = kCaptureLastRow + 1 - first;
  Memory out;
  uint8_t levels[kCaptureWidth];
  uint8_t row[kCaptureWidth / 2];
  for (auto _ : state) {
    out = {};
    TIFF* tif = TIFFClientOpen("bench", "w", &out, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                               nullptr, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kCaptureWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, rows);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 4);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows);
    ReadScreenPixel(-1, -1);
    for (int y = 0; y < rows; ++y) {
      RowLevels(static_cast<int16_t>(first + y), levels);
      for (int i = 0; i < kCaptureWidth / 2; ++i) {
        row[i] = static_cast<uint8_t>((15 - levels[2 * i]) << 4 | (15 - levels[2 * i + 1]));
      }
      if (TIFFWriteScanline(tif, row, static_cast<uint32_t>(y), 0) < 0)
        state.SkipWithError("libtiff");
    }
    TIFFClose(tif);
    benchmark::DoNotOptimize(out.bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(out.bytes.size());
}
BENCHMARK(LibtiffWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv, {{"WriteTiff", "LibtiffWrite", 1.0}});
}
