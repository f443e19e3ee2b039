#include "platform/kit/copy_plane_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ega/planes.h"
#include "platform/ega/ports.h"

namespace {

bool OnDisplay(const Bitmap* bm) {
  return bm->devKind == kDevDisplay;
}

size_t RowOffset(const Bitmap* bm, int row) {
  return static_cast<size_t>(row) * bm->bytesPerRow;
}

uintptr_t Apart(uint8_t* const* rows, int r, size_t n) {
  return reinterpret_cast<uintptr_t>(rows[r]) - reinterpret_cast<uintptr_t>(rows[r - 1]) - n;
}

// Whether rows [from, to) each follow the one before: in blocks of 8, which the compiler
// checks together.
bool InOnePiece(uint8_t* const* rows, int from, int to, size_t n) {
  uintptr_t apart = 0;
  int r = from + 1;
  for (; r + 8 <= to; r += 8) {
    for (int k = 0; k < 8; ++k) apart |= Apart(rows, r + k, n);
  }
  for (; r < to; ++r) apart |= Apart(rows, r, n);
  return apart == 0;
}

// The end of the block of rows from `from` on (before `to`) in which each row of plane p
// follows the one before, so that the block is copied at once.
int BlockEnd(const Bitmap* bm, int p, int from, int to, size_t n) {
  if (n != static_cast<size_t>(bm->bytesPerRow)) return from + 1;
  if (OnDisplay(bm)) return to;
  uint8_t* const* rows = bm->rowTable[p];
  if (InOnePiece(rows, from, to, n)) return to;
  int r = from + 1;
  while (r < to && Apart(rows, r, n) == 0) ++r;
  return r;
}

}  // namespace

// Plane by plane, rows that lie together at both ends copied as one block: the same bytes land
// as with a copy row by row, in far fewer steps.
void CopyPlaneRows(Bitmap* dst, const Bitmap* src, int firstRow) {
  int rows = std::min(src->height, dst->height);
  size_t n = static_cast<size_t>(std::max(0, std::min<int>(src->bytesPerRow, dst->bytesPerRow)));
  std::vector<uint8_t> row(OnDisplay(src) ? n : 0);
  for (int p = 0; p < kMaxPlanes; ++p) {
    if (!OnDisplay(dst) && !dst->rowTable[p]) continue;
    if (!OnDisplay(src) && !src->rowTable[p]) continue;
    if (OnDisplay(dst)) SelectWritePlane(p);
    if (OnDisplay(src)) SelectReadPlane(p);
    for (int r = std::max(firstRow, 0); r < rows;) {
      const uint8_t* from;
      int end = r + 1;
      if (OnDisplay(src)) {
        EgaRead(RowOffset(src, r), row.data(), n);
        from = row.data();
      } else {
        from = src->rowTable[p][r];
        end = BlockEnd(dst, p, r, BlockEnd(src, p, r, rows, n), n);
      }
      size_t bytes = n * static_cast<size_t>(end - r);
      if (OnDisplay(dst)) {
        EgaWrite(RowOffset(dst, r), from, bytes);
      } else {
        std::memmove(dst->rowTable[p][r], from, bytes);
      }
      r = end;
    }
  }
  if (OnDisplay(dst)) SelectWritePlane(0);
  if (OnDisplay(src)) SelectReadPlane(1);
}
