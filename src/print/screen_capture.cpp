#include "print/screen_capture.h"

#include "platform/ega/planes.h"
#include "platform/ega/ports.h"
#include "state/screen.h"

namespace {

constexpr int kSlots = 16;

struct Slot {
  int16_t column = -1;  // x / 8; -1 = empty
  int16_t row = -1;
  uint8_t planes[4] = {};
};

Slot cache[kSlots];

// The four plane bytes at byte column b of row y of the screen bitmap; planes it lacks read as 0.
void ReadPlaneBytes(int16_t b, int16_t y, uint8_t* out) {
  const Bitmap* bm = screenPort->bitmap;
  for (int p = 0; p < 4; ++p) {
    out[p] = 0;
    if (b >= bm->bytesPerRow || y >= bm->height || p >= bm->planes) continue;
    if (bm->devKind == kDevDisplay) {
      SelectReadPlane(p);
      EgaRead(static_cast<size_t>(y) * bm->bytesPerRow + b, &out[p], 1);
    } else if (bm->rowTable[p] && bm->rowTable[p][y]) {
      out[p] = bm->rowTable[p][y][b];
    }
  }
  if (bm->devKind == kDevDisplay) SelectReadPlane(0);
}

}  // namespace

int16_t FirstCaptureRow() {
  return static_cast<int16_t>(menuBarRect.bottom + 1);
}

uint8_t ReadScreenPixel(int16_t x, int16_t y) {
  if (x < 0 || y < 0) {
    for (Slot& s : cache) s.column = s.row = -1;
    return 0;
  }
  int16_t b = static_cast<int16_t>(x / 8);
  Slot& s = cache[(y + b) & (kSlots - 1)];
  if (s.column != b || s.row != y) {
    ReadPlaneBytes(b, y, s.planes);
    s.column = b;
    s.row = y;
  }
  uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
  return static_cast<uint8_t>((s.planes[3] & m ? 8 : 0) | (s.planes[2] & m ? 4 : 0) |
                              (s.planes[1] & m ? 2 : 0) | (s.planes[0] & m ? 1 : 0));
}
