#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/kit/bitmap.h"
#include "platform/kit/port.h"

// Kit-internal: where and how the current port draws.

// A rectangle in bitmap coordinates, inclusive, in int so that adding a port origin to 16-bit
// local coordinates cannot wrap.
struct Box {
  int left;
  int top;
  int right;
  int bottom;

  bool Empty() const { return left > right || top > bottom; }
};

Box Intersect(const Box& a, const Box& b);

// The current port resolved: its bitmap, the offset from local to bitmap coordinates, and the
// clip of port rectangle, clip rectangle and bitmap bounds together in bitmap coordinates.
struct Canvas {
  Bitmap* bitmap = nullptr;
  int dx = 0;
  int dy = 0;
  Box clip{0, 0, -1, -1};

  Box ToBitmap(const Rect& r) const {
    return Box{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  }
  int Planes() const { return bitmap ? std::min<int>(bitmap->planes, kMaxPlanes) : 0; }
  // Row y of plane p, or nullptr when the bitmap has no such plane.
  uint8_t* Row(int p, int y) const {
    uint8_t** rows = bitmap->rowTable[p];
    return rows ? rows[y] : nullptr;
  }
};

Canvas CurrentCanvas();

// Records a write to the canvas's bitmap (the display is shown again when it changed).
void Touched(const Canvas& c);

// What a fill puts down: the pen colour where the pattern bit is set, the background colour
// where it is clear, combined by the raster op. Colour bit p belongs to plane p.
struct Ink {
  int pen;
  int back;
  const uint8_t* pattern;
  int op;

  // The byte of plane p for bitmap row y.
  uint8_t PlaneByte(int p, int y) const;
};

Ink PenInk(const PenState& pen);  // solid pen colour with the pen's raster op
void FillBox(const Canvas& c, const Box& box, const Ink& ink);  // clipped
