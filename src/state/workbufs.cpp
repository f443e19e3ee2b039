/*
 * Releases and reallocates workBufB, keeping the rows of the off-screen bitmap's plane 1 in step
 * with it.
 */
#include "state/workbufs.h"

#include "platform/dos/errors.h"

uint8_t* workBufA = nullptr;
uint8_t* workBufB = nullptr;
uint8_t* workBufC = nullptr;
Bitmap* offscreenBitmap = nullptr;

namespace {

// Points plane 1 of the off-screen bitmap at workBufB (or at nothing) when it lives there.
void RepointPlane1(uint8_t* from, uint8_t* to) {
  if (!offscreenBitmap || offscreenBitmap->planes < 2 || !offscreenBitmap->rowTable[1]) return;
  uint8_t** rows = offscreenBitmap->rowTable[1];
  // Row 0 stands for the whole plane: a plane that lives elsewhere is left alone, and null rows
  // match when the buffer comes back.
  if (rows[0] != from) return;
  for (int r = 0; r < offscreenBitmap->height; ++r) {
    rows[r] = to ? to + static_cast<size_t>(r) * offscreenBitmap->bytesPerRow : nullptr;
  }
}

}  // namespace

void FreeWorkBufB() {
  if (!workBufB) return;
  // Must come before the buffer pointer is cleared, since the old address identifies the rows.
  RepointPlane1(workBufB, nullptr);
  DosFree(workBufB);
  workBufB = nullptr;
}

bool AllocWorkBufB() {
  if (workBufB) return true;
  workBufB = static_cast<uint8_t*>(DosAlloc(kWorkBufBSize));
  if (workBufB) RepointPlane1(nullptr, workBufB);
  return workBufB != nullptr;
}
