#include "print/screen_capture.h"

#include <array>
#include <cstring>

#include "platform/ega/graphics_controller.h"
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
  // Reading ends with plane 0 selected, not the last plane read.
  if (bm->devKind == kDevDisplay) SelectReadPlane(0);
}

// The bytes of plane p in row y of the screen bitmap, up to kCaptureWidth / 8 of them; bytes the
// bitmap lacks (a narrower row, a missing plane or row) read as 0.
void ReadPlaneRow(const Bitmap* bm, int p, int16_t y, uint8_t* out) {
  constexpr int kBytes = kCaptureWidth / 8;
  std::memset(out, 0, kBytes);
  if (y >= bm->height || p >= bm->planes) return;
  int n = bm->bytesPerRow < kBytes ? bm->bytesPerRow : kBytes;
  if (bm->devKind == kDevDisplay) {
    SelectReadPlane(p);
    EgaRead(static_cast<size_t>(y) * bm->bytesPerRow, out, static_cast<size_t>(n));
  } else if (bm->rowTable[p] && bm->rowTable[p][y]) {
    std::memcpy(out, bm->rowTable[p][y], static_cast<size_t>(n));
  }
}

// Each plane byte spread to eight bytes of 0 or 1, the leftmost pixel (bit 7) first in memory:
// a pixel's colour index is the sum of its planes' bytes shifted by the plane number.
const std::array<uint64_t, 256>& SpreadBits() {
  static const std::array<uint64_t, 256> table = [] {
    std::array<uint64_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
      uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(v >> (7 - i) & 1);
      std::memcpy(&t[v], bytes, sizeof bytes);
    }
    return t;
  }();
  return table;
}

}  // namespace

void ReadScreenRow(int16_t y, uint8_t* colours) {
  constexpr int kBytes = kCaptureWidth / 8;
  const Bitmap* bm = screenPort->bitmap;
  uint8_t planes[4][kBytes];
  for (int p = 0; p < 4; ++p) ReadPlaneRow(bm, p, y, planes[p]);
  if (bm->devKind == kDevDisplay) SelectReadPlane(0);
  const std::array<uint64_t, 256>& spread = SpreadBits();
  for (int b = 0; b < kBytes; ++b) {
    uint64_t eight = spread[planes[0][b]] | spread[planes[1][b]] << 1 | spread[planes[2][b]] << 2 |
                     spread[planes[3][b]] << 3;
    std::memcpy(colours + 8 * b, &eight, sizeof eight);
  }
}

int16_t FirstCaptureRow() {
  return static_cast<int16_t>(menuBarRect.bottom + 1);
}

uint8_t ReadScreenPixel(int16_t x, int16_t y) {
  if (x < 0 || y < 0) {
    for (Slot& s : cache) s.column = s.row = -1;
    return 0;
  }
  int16_t b = static_cast<int16_t>(x / 8);
  // The mask needs kSlots to be a power of two. For x = 17, y = 100, b is 2 and the slot is 102 &
  // 15 = 6.
  Slot& s = cache[(y + b) & (kSlots - 1)];
  if (s.column != b || s.row != y) {
    ReadPlaneBytes(b, y, s.planes);
    s.column = b;
    s.row = y;
  }
  // Bit 7 is the leftmost pixel: x = 17 gives 0x40.
  uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
  return static_cast<uint8_t>((s.planes[3] & m ? 8 : 0) | (s.planes[2] & m ? 4 : 0) |
                              (s.planes[1] & m ? 2 : 0) | (s.planes[0] & m ? 1 : 0));
}
