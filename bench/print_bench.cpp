// Each printer driver and file writer printing a map-like screen into memory, and the TIFF writer
// beside libtiff encoding the same 4-bit grey picture, captured once before either runs. Both
// TIFFs are read back by libtiff and their rows compared before a time is reported.
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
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
#include "state/workbufs.h"
#include "support/null_screen.h"

namespace {

// A byte buffer with two uses: drivers append to it through ToMemory, which ignores the position,
// and libtiff treats it as a seekable file whose position is at.
struct Memory {
  std::vector<uint8_t> bytes;
  size_t at = 0;
};

// Returns the full count, which tells the driver that the whole block was taken.
uint16_t ToMemory(const void* data, uint16_t count, void* context) {
  auto* m = static_cast<Memory*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  m->bytes.insert(m->bytes.end(), p, p + count);
  return count;
}

// Runs one driver over the map screen. The halftone and the grey map are prepared once, outside
// the timing; Setup is null for the file writers, which use no halftone.
template <int16_t (*Setup)(), int16_t (*Driver)(void*, OutputFn)>
void Print(benchmark::State& state, GreyOutput grey, int16_t levels) {
  ShowMap();
  if constexpr (Setup != nullptr) {
    if (Setup() != 0) state.SkipWithError("no memory for the halftone");
  }
  BuildGreyMap(levels, GreyTable(grey, 1));
  Memory out;
  for (auto _ : state) {
    // Clearing keeps the capacity, so later runs seldom pay for growing the buffer.
    out.bytes.clear();
    if (Driver(&out, ToMemory) != 0) state.SkipWithError("the driver failed");
    benchmark::DoNotOptimize(out.bytes.data());
  }
  FreeHalftone();
  state.counters["bytes"] = static_cast<double>(out.bytes.size());
}

void PrintEpson(benchmark::State& state) {
  // The leading :: picks the driver rather than this benchmark of the same name.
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
tmsize_t MemRead(thandle_t h, void* data, tmsize_t n) {
  auto* m = static_cast<Memory*>(h);
  // The inner min stops the subtraction from wrapping when the position is past the end. With 100
  // bytes held, a read of 20 at 90 takes 10, and one at 120 takes 0.
  size_t take =
      std::min(static_cast<size_t>(n), m->bytes.size() - std::min(m->at, m->bytes.size()));
  std::memcpy(data, m->bytes.data() + m->at, take);
  m->at += take;
  return static_cast<tmsize_t>(take);
}
tmsize_t MemWrite(thandle_t h, void* data, tmsize_t n) {
  auto* m = static_cast<Memory*>(h);
  // Grows the buffer just when the write runs past its end, so libtiff can go back and patch its
  // header: 4 bytes written at 4 leave a 100-byte file at 100.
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
// Nothing to release: the Memory belongs to the caller, who reads its bytes after TIFFClose.
int MemClose(thandle_t) {
  return 0;
}
toff_t MemSize(thandle_t h) {
  return static_cast<Memory*>(h)->bytes.size();
}

// The grey levels of the screen below the menu bar, as the TIFF writer captures them.
struct Captured {
  int rows = 0;
  // One byte per pixel, row after row, each kCaptureWidth long.
  std::vector<uint8_t> levels;
};

// Captured once and kept, so both writers encode the same levels even after another benchmark has
// built a different grey map.
const Captured& TheCapture() {
  static const Captured captured = [] {
    ShowMap();
    BuildGreyMap(16, GreyTable(GreyOutput::Tiff, 1));
    Captured c;
    int first = FirstCaptureRow();
    // The last row is included, hence the 1: rows 14 to 349 would make 336.
    c.rows = kCaptureLastRow + 1 - first;
    c.levels.resize(static_cast<size_t>(c.rows) * kCaptureWidth);
    for (int y = 0; y < c.rows; ++y)
      RowLevels(static_cast<int16_t>(first + y), &c.levels[static_cast<size_t>(y) * kCaptureWidth]);
    return c;
  }();
  return captured;
}

// The rows of a 4-bit TIFF in memory as libtiff reads them, or none when it cannot.
std::vector<uint8_t> TiffRows(const Memory& file) {
  // Works on a copy, which leaves the caller's bytes and position alone.
  Memory in{file.bytes, 0};
  TIFF* tif = TIFFClientOpen("bench", "r", &in, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                             nullptr, nullptr);
  if (!tif) return {};
  uint32_t width = 0, length = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &length);
  // Two 4-bit pixels share a byte.
  std::vector<uint8_t> rows(static_cast<size_t>(length) * width / 2);
  for (uint32_t y = 0; y < length && width == kCaptureWidth; ++y) {
    if (TIFFReadScanline(tif, &rows[y * width / 2], y, 0) < 0) rows.clear();
  }
  TIFFClose(tif);
  return width == kCaptureWidth ? rows : std::vector<uint8_t>{};
}

// Level 0 (white) is the brightest sample, as the TIFF writer has it.
uint8_t Sample(uint8_t level) {
  // Level 3 becomes 12 and level 14 becomes 1; levels of 15 and above stay at 0 instead of
  // wrapping.
  return static_cast<uint8_t>(level < 15 ? 15 - level : 0);
}

bool OurTiff(const Captured& c, Memory* out) {
  // ToMemory appends, so the previous run's file has to go first.
  out->bytes.clear();
  return WriteTiffLevels(out, ToMemory, c.levels.data(), static_cast<uint16_t>(c.rows)) == 0;
}

// Encodes the picture with libtiff as a single uncompressed strip. Position and bytes are both
// reset first, because MemWrite starts at the position the last run left.
bool LibtiffTiff(const Captured& c, Memory* out) {
  *out = {};
  TIFF* tif = TIFFClientOpen("bench", "w", out, MemRead, MemWrite, MemSeek, MemClose, MemSize,
                             nullptr, nullptr);
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kCaptureWidth);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, c.rows);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 4);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, c.rows);
  uint8_t row[kCaptureWidth / 2];
  bool ok = true;
  for (int y = 0; y < c.rows && ok; ++y) {
    const uint8_t* levels = &c.levels[static_cast<size_t>(y) * kCaptureWidth];
    for (int i = 0; i < kCaptureWidth / 2; ++i) {
      // The left pixel goes in the high half: levels 0 and 3 are samples 15 and 12, packed as
      // 0xFC.
      row[i] = static_cast<uint8_t>(Sample(levels[2 * i]) << 4 | Sample(levels[2 * i + 1]));
    }
    ok = TIFFWriteScanline(tif, row, static_cast<uint32_t>(y), 0) >= 0;
  }
  // Closing writes the image directory, so the bytes are a complete TIFF only after this.
  TIFFClose(tif);
  return ok;
}

// Each writer's TIFF of the captured picture, made once: the two are checked to hold the same
// rows before any run, and every run's output against its writer's.
struct Tiffs {
  Memory ours, libtiff;
  // Stays false when either writer fails or the rows cannot be read back.
  bool same = false;
};

const Tiffs& TheTiffs() {
  static const Tiffs tiffs = [] {
    Tiffs t;
    const Captured& c = TheCapture();
    if (OurTiff(c, &t.ours) && LibtiffTiff(c, &t.libtiff)) {
      std::vector<uint8_t> rows = TiffRows(t.ours);
      // TiffRows gives no rows on failure, so without the empty check two unreadable files would
      // count as equal.
      t.same = !rows.empty() && rows == TiffRows(t.libtiff);
    }
    return t;
  }();
  return tiffs;
}

// Times one writer on the shared capture. The comparison comes after the loop, outside the timing,
// and looks at the bytes the last run left.
template <bool (*Writer)(const Captured&, Memory*)>
void Encode(benchmark::State& state, const Memory& expected) {
  const Captured& c = TheCapture();
  Memory out;
  for (auto _ : state) {
    if (!Writer(c, &out)) state.SkipWithError("the writer failed");
    benchmark::DoNotOptimize(out.bytes.data());
  }
  if (out.bytes != expected.bytes) state.SkipWithError("not the TIFF checked before");
  state.counters["bytes"] = static_cast<double>(out.bytes.size());
}
void TiffEncode(benchmark::State& state) {
  Encode<OurTiff>(state, TheTiffs().ours);
}
void LibtiffEncode(benchmark::State& state) {
  Encode<LibtiffTiff>(state, TheTiffs().libtiff);
}
BENCHMARK(TiffEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibtiffEncode)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  TIFFSetWarningHandler(nullptr);  // our private tags are unknown to libtiff
  // Builds both files before the benchmarks start, so neither the capture nor the check falls into
  // a timed loop. A mismatch ends the program with 1.
  if (!TheTiffs().same) {
    std::printf("MISSED: the TIFF writer's rows differ from libtiff's: nothing measured\n");
    return 1;
  }
  std::printf("both TIFFs of the captured picture read back by libtiff: the same rows\n");
  // The goal of 1.0 asks that our writer take no longer than libtiff. A missed goal shows in the
  // printed line, not in the exit code.
  return RunWithRatios(argc, argv, {{"TiffEncode", "LibtiffEncode", 1.0}});
}
