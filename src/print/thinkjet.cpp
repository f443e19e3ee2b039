#include "print/thinkjet.h"

#include <cstdio>
#include <vector>

#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/interrupt.h"
#include "print/raster_row.h"
#include "print/screen_capture.h"
#include "print/write_full.h"

namespace {

constexpr int kLeftZeros = 13;
constexpr int kMaxRowBytes = kLeftZeros + (kCaptureLastRow + 1) * 3 / 8 + 1;

// 1280 dots wide, raster graphics from the left edge, then nine lines down.
constexpr char kStart[] = "\x1b*r1280S\x1b*rA\r\n\n\n\n\n\n\n\n\n";
constexpr char kEnd[] = "\x1b*rB\r\n";

}  // namespace

// The picture turned a quarter turn clockwise: screen column x is raster row x, each row running
// from the bottom screen row to the top one.
int16_t PrintThinkJet(void* context, OutputFn out) {
  int16_t result = 0;
  bool cancelled = false;
  if (!WriteFull(out, context, kStart, sizeof kStart - 1)) result = 1;
  int16_t first = FirstCaptureRow();
  // The picture is taken whole, a row at a time, then printed a column at a time.
  std::vector<uint8_t> picture(static_cast<size_t>(kCaptureLastRow + 1 - first) * kCaptureWidth);
  for (int16_t y = first; y <= kCaptureLastRow; ++y) {
    RowLevels(y, &picture[static_cast<size_t>(y - first) * kCaptureWidth]);
  }
  uint8_t levels[kCaptureLastRow + 1];
  uint8_t row[kMaxRowBytes] = {};
  char header[16];
  auto check = [&] {
    InterruptCheck(&result);
    if (result == -1) cancelled = true;
  };
  for (int16_t x = 0; x < kCaptureWidth && result == 0; ++x) {
    for (int16_t y = kCaptureLastRow; y >= first; --y) {
      levels[y] = picture[static_cast<size_t>(y - first) * kCaptureWidth + x];
    }
    RasterRow dots(row + kLeftZeros);
    for (int16_t y = kCaptureLastRow; y >= first; --y) {
      const uint8_t* cell = HalftoneDots(x, y, levels[y], 0);
      dots.Put(cell[0]);
      dots.Put(cell[1]);
      dots.Put(cell[2]);
    }
    int length = kLeftZeros + dots.Finish();
    int headerLength = snprintf(header, sizeof header, "\x1b*b%dW", length);
    if (!WriteFull(out, context, header, static_cast<size_t>(headerLength)) ||
        !WriteFull(out, context, row, static_cast<size_t>(length))) {
      result = 1;
      break;
    }
    check();
    check();
  }
  if (result == 0 || cancelled) {
    if (!WriteFull(out, context, kEnd, sizeof kEnd - 1)) result = 1;
  }
  ReadAwayKey();
  return result;
}
