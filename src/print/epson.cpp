#include "print/epson.h"

#include <algorithm>

#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/interrupt.h"
#include "print/screen_capture.h"
#include "print/write_full.h"
#include "state/workbufs.h"

namespace {

constexpr uint8_t kEsc = 27;
constexpr int kBandBytes = kCaptureWidth * 3;
// Rows past the screen's last bring no dots; they push the last dots up to the top pin.
constexpr int16_t kEndRow = kCaptureLastRow + 9;

// Appends paper feeds of at most 255/216 inch until the paper has advanced to pos.
uint8_t* FeedTo(uint8_t* p, int16_t* fed, int16_t pos) {
  while (*fed < pos) {
    int16_t n = static_cast<int16_t>(pos - *fed > 255 ? 255 : pos - *fed);
    *p++ = kEsc;
    *p++ = 'J';
    *p++ = static_cast<uint8_t>(n);
    *fed = static_cast<int16_t>(*fed + n);
  }
  return p;
}

// One print-head pass over a column buffer: the columns up to last in 240-dpi graphics. A pin
// never fires in two neighbouring columns; such dots stay in the buffer for a later pass.
uint8_t* Band(uint8_t* p, uint8_t* columns, int last) {
  *p++ = kEsc;
  *p++ = 'Z';
  *p++ = static_cast<uint8_t>(last & 0xFF);
  *p++ = static_cast<uint8_t>(last >> 8);
  uint8_t e0 = 0;
  for (int i = 0; i < last; ++i) {
    uint8_t e = static_cast<uint8_t>(columns[i] & ~e0);
    *p++ = e;
    columns[i] = static_cast<uint8_t>(columns[i] & ~e);
    e0 = e;
  }
  *p++ = '\r';
  return p;
}

}  // namespace

int16_t PrintEpson(void* context, OutputFn out) {
  // Each byte is one column of the print head's 8 pins, bit 7 the top pin.
  uint8_t* columns[3] = {workBufC, workBufC + kBandBytes, workBufC + 2 * kBandBytes};
  uint8_t* area = workBufC + 3 * kBandBytes;
  for (uint8_t* c : columns) std::fill_n(c, kBandBytes, 0);
  int16_t result = 0;
  if (!WriteFull(out, context, "\n\n\n\n\n\n", 6)) result = 1;

  // Paper positions in 1/216 inch: how far it has been fed, and where the next dot row lies.
  int16_t fed = 0;
  int16_t pos = -18;
  int k = 0;
  uint8_t levels[kCaptureWidth];
  for (int16_t y = FirstCaptureRow(); result == 0 && y < kEndRow; ++y) {
    bool onScreen = y <= kCaptureLastRow;
    if (onScreen) RowLevels(y, levels);
    for (int r = 0; r < 3 && result == 0; ++r) {
      uint8_t* b = columns[k];
      uint8_t all = 0;
      uint8_t adjacent = 0;
      uint8_t before = 0;
      int last = 0;
      for (int x = 0; x < kCaptureWidth; ++x) {
        const uint8_t* dots = onScreen ? HalftoneDots(x, y, levels[x], r) : nullptr;
        for (int d = 0; d < 3; ++d) {
          int i = x * 3 + d;
          uint8_t v = static_cast<uint8_t>(b[i] << 1 | (dots ? dots[d] : 0));
          b[i] = v;
          all |= v;
          adjacent |= v & before;
          before = v;
          if (v) last = i + 1;
        }
      }
      // The top pin's dots fall out at the next shift; neighbours on the top two pins need two
      // passes, so they go out now too.
      if ((all & 0x80) || (adjacent & 0xC0)) {
        uint8_t* p = FeedTo(area, &fed, pos);
        p = Band(p, b, last);
        if (!WriteFull(out, context, area, static_cast<size_t>(p - area))) result = 1;
      }
      pos = static_cast<int16_t>(pos + 1);
      InterruptCheck(&result);
      k = (k + 1) % 3;
    }
    InterruptCheck(&result);
  }
  ReadAwayKey();
  if (result == 0) {
    uint8_t* p = FeedTo(workBufC, &fed, pos);
    *p++ = '\r';
    *p++ = '\n';
    if (!WriteFull(out, context, workBufC, static_cast<size_t>(p - workBufC))) result = 1;
  }
  return result;
}
