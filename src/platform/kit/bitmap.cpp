/*
 * Sets a bitmap's origin and flags, then computes its row addresses: with bytesPerRow 80, row 3
 * starts at byte 240.
 */
#include "platform/kit/bitmap.h"

int InitBitmap(Bitmap* bm, int originX, int originY, uint16_t flags) {
  bm->origin = Point{static_cast<int16_t>(originX), static_cast<int16_t>(originY)};
  bm->flags = flags;
  for (int p = 0; p < bm->planes && p < kMaxPlanes; ++p) {
    uint8_t** rows = bm->rowTable[p];
    if (!rows) continue;
    for (int r = 1; r < bm->height; ++r) rows[r] = rows[0] + r * bm->bytesPerRow;
  }
  return 0;
}
