/*
 * Resolves the current port into a Canvas and fills boxes on it. FillBox clips in bitmap
 * coordinates, then writes plane by plane with the byte that Ink::PlaneByte gives for each row,
 * and finally reports the write through Touched.
 */
#include "platform/kit/canvas.h"

#include <algorithm>

#include "platform/ega/planes.h"
#include "platform/kit/pattern.h"
#include "platform/kit/raster.h"

Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

Canvas CurrentCanvas() {
  Canvas c;
  Port* port = CurrentPort();
  // The default clip is empty, so fills on a port without a bitmap return early.
  if (!port->bitmap) return c;
  c.bitmap = port->bitmap;
  c.dx = port->origin.x;
  c.dy = port->origin.y;
  Box local = Intersect(c.ToBitmap(port->portRect), c.ToBitmap(port->clipRect));
  c.clip = Intersect(local, Box{0, 0, c.bitmap->width - 1, c.bitmap->height - 1});
  return c;
}

void Touched(const Canvas& c) {
  if (c.bitmap && c.bitmap->devKind == kDevDisplay) EgaMarkDirty();
}

uint8_t Ink::PlaneByte(int p, int y) const {
  // The pattern repeats every 8 bitmap rows, so neighbouring fills line up. With pen 5, back 2 and
  // row bits 0xF0, planes 0 and 2 get 0xF0 and plane 1 gets 0x0F.
  uint8_t bits = pattern[y & 7];
  uint8_t v = 0;
  if ((pen >> p) & 1) v |= bits;
  if ((back >> p) & 1) v |= static_cast<uint8_t>(~bits);
  return v;
}

Ink PenInk(const PenState& pen) {
  return Ink{pen.penColor, pen.backColor, PatternRows(kPatPen), pen.rasterOp};
}

namespace {

// Whether the rows top..bottom of plane p, in full, are one block of memory that takes the
// same byte everywhere, so that they can be filled as one long row.
bool OneBlock(const Canvas& c, const Box& b, const Ink& ink, int p) {
  int rowBits = c.bitmap->bytesPerRow * 8;
  // With 80 bytes per row, the box must span 0 to 639. A single row gains nothing from merging.
  if (b.left != 0 || b.right != rowBits - 1 || b.top == b.bottom) return false;
  if (c.Row(p, b.bottom) != c.Row(p, b.top) + (b.bottom - b.top) * c.bitmap->bytesPerRow) {
    return false;
  }
  for (int y = 1; y < 8; ++y) {
    if (ink.PlaneByte(p, y) != ink.PlaneByte(p, 0)) return false;
  }
  return true;
}

}  // namespace

void FillBox(const Canvas& c, const Box& box, const Ink& ink) {
  Box b = Intersect(box, c.clip);
  if (b.Empty()) return;
  for (int p = 0; p < c.Planes(); ++p) {
    if (!c.bitmap->rowTable[p]) continue;
    if (OneBlock(c, b, ink, p)) {
      // Ten rows of 80 bytes become one run of 6400 bits.
      int bits = (b.bottom - b.top + 1) * c.bitmap->bytesPerRow * 8;
      FillBits(c.Row(p, b.top), 0, bits - 1, ink.PlaneByte(p, 0), ink.op);
      continue;
    }
    for (int y = b.top; y <= b.bottom; ++y) {
      FillBits(c.Row(p, y), b.left, b.right, ink.PlaneByte(p, y), ink.op);
    }
  }
  Touched(c);
}
