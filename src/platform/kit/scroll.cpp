#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/draw.h"
#include "platform/kit/pattern.h"
#include "platform/kit/port.h"
#include "platform/kit/raster.h"

namespace {

// Further than any bitmap reaches; keeps the sums below from overflowing.
constexpr int kFar = 1 << 20;

Box Moved(const Box& b, int dx, int dy) {
  return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// Copies the pixels of `to` moved back by dx, dy onto `to`.
void CopyPixels(const Canvas& c, const Box& to, int dx, int dy) {
  int n = to.right - to.left + 1;
  int srcLeft = to.left - dx;
  int firstByte = srcLeft >> 3;
  // A row moved sideways overlaps itself: it goes through a copy.
  std::vector<uint8_t> copy(((srcLeft + n - 1) >> 3) - firstByte + 1);
  int rows = to.bottom - to.top + 1;
  for (int p = 0; p < c.Planes(); ++p) {
    if (!c.bitmap->rowTable[p]) continue;
    for (int i = 0; i < rows; ++i) {
      // Moving down, the lowest row goes first, so that no row is read after it was written.
      int y = dy > 0 ? to.bottom - i : to.top + i;
      memcpy(copy.data(), c.Row(p, y - dy) + firstByte, copy.size());
      BlitBits(c.Row(p, y), to.left, copy.data(), srcLeft - 8 * firstByte, n, kOpReplace);
    }
  }
  Touched(c);
}

}  // namespace

void ScrollRect(const Rect* r, int dx, int dy) {
  Canvas c = CurrentCanvas();
  Box from = c.ToBitmap(*r);
  if (!c.bitmap || from.Empty() || (dx == 0 && dy == 0)) return;
  dx = std::clamp(dx, -kFar, kFar);
  dy = std::clamp(dy, -kFar, kFar);
  Box readable = Intersect(from, Box{0, 0, c.bitmap->width - 1, c.bitmap->height - 1});
  Box to = Intersect(Moved(readable, dx, dy), c.clip);
  if (!readable.Empty() && !to.Empty()) CopyPixels(c, to, dx, dy);

  // The part of r that the moved pixels do not cover.
  const PenState& pen = CurrentPort()->pen;
  Ink erase{pen.penColor, pen.backColor, PatternRows(pen.erasePattern), kOpReplace};
  Box moved = Moved(from, dx, dy);
  Box kept = Intersect(from, moved);
  if (kept.Empty()) {
    FillBox(c, from, erase);
    return;
  }
  if (dy > 0) FillBox(c, Box{from.left, from.top, from.right, kept.top - 1}, erase);
  if (dy < 0) FillBox(c, Box{from.left, kept.bottom + 1, from.right, from.bottom}, erase);
  if (dx > 0) FillBox(c, Box{from.left, kept.top, kept.left - 1, kept.bottom}, erase);
  if (dx < 0) FillBox(c, Box{kept.right + 1, kept.top, from.right, kept.bottom}, erase);
}
