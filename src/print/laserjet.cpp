/*
 * Prints the captured screen as 300 dpi raster graphics, each pixel becoming 3 dots across and 4
 * down. Levels from RowLevels select halftone cells, whose dots are packed into one row buffer and
 * sent behind a length header. The grey map and the laser halftone must be ready beforehand, and a
 * short write or a cancelled print ends the loops through the shared result.
 */
#include "print/laserjet.h"

#include <cstdio>
#include <cstring>

#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/interrupt.h"
#include "print/raster_row.h"
#include "print/screen_capture.h"
#include "print/write_full.h"

namespace {

// Thirty zero bytes are 240 blank dots, a left margin of 0.8 inch at 300 dpi.
constexpr int kLeftZeros = 30;
constexpr int kRowBytes = kLeftZeros + kCaptureWidth * 3 / 8;  // 270
constexpr int kTopMarginRows = 200;
// Must equal the row count of the laser halftone, since rows beyond it have null lists.
constexpr int kDotRows = 4;

// 300 dpi raster graphics from the current position.
constexpr char kStart[] = "\x1b*t300R\x1b*r1A";
// An empty raster row: one zero byte.
constexpr char kEmptyRow[] = "\x1b*b1W";
constexpr char kEnd[] = "\x1b*rB\r\n\n\n";

}  // namespace

int16_t PrintLaserJet(void* context, OutputFn out) {
  int16_t result = 0;
  if (!WriteFull(out, context, kStart, sizeof kStart - 1)) result = 1;
  for (int i = 0; i < kTopMarginRows && result == 0; ++i) {
    if (!WriteFull(out, context, kEmptyRow, sizeof kEmptyRow)) result = 1;  // with its NUL
  }
  uint8_t levels[kCaptureWidth];
  // The margin bytes are zeroed once here and stay so, as the dots are written behind them.
  uint8_t row[kRowBytes] = {};
  char header[16];
  int headerLength = snprintf(header, sizeof header, "\x1b*b%dW", kRowBytes);
  for (int16_t y = FirstCaptureRow(); y <= kCaptureLastRow && result == 0; ++y) {
    RowLevels(y, levels);
    for (int r = 0; r < kDotRows && result == 0; ++r) {
      RasterRow dots(row + kLeftZeros);
      for (int x = 0; x < kCaptureWidth; ++x) {
        const uint8_t* cell = HalftoneDots(x, y, levels[x], r);
        dots.Put(cell[0]);
        dots.Put(cell[1]);
        dots.Put(cell[2]);
      }
      dots.Finish();
      if (!WriteFull(out, context, header, static_cast<size_t>(headerLength)) ||
          !WriteFull(out, context, row, kRowBytes)) {
        result = 1;
        break;
      }
      InterruptCheck(&result);
    }
    InterruptCheck(&result);
  }
  // The closing sequence goes out only after a complete print, not after a short write or a
  // cancel.
  if (result == 0 && !WriteFull(out, context, kEnd, sizeof kEnd - 1)) result = 1;
  ReadAwayKey();
  return result;
}
