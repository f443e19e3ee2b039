/*
 * Turns line and rectangle calls into box fills on the current port's canvas. Each call looks up
 * the canvas and pen state as it runs, converts local coordinates to bitmap coordinates and hands
 * boxes with an ink to FillBox. A sloped line first goes through RunPlotter, which joins
 * neighbouring pixels of a row into one box.
 */
#include "platform/kit/draw.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit/canvas.h"
#include "platform/kit/coord.h"
#include "platform/kit/pattern.h"
#include "platform/kit/port.h"

namespace {

// Collects the pixels of a line into horizontal runs, so that each run is one span fill.
class RunPlotter {
 public:
  RunPlotter(const Canvas& c, const Ink& ink) : c_(c), ink_(ink) {}
  // The last run is still open when the line ends, so the destructor draws it; the canvas and ink
  // are held by reference and must outlive the plotter.
  ~RunPlotter() { Flush(); }

  void Plot(int x, int y) {
    // A run grows at either end, because a line may step left as well as right.
    if (open_ && y == y_ && (x == x1_ + 1 || x == x0_ - 1)) {
      x0_ = std::min(x0_, x);
      x1_ = std::max(x1_, x);
      return;
    }
    Flush();
    open_ = true;
    y_ = y;
    x0_ = x1_ = x;
  }

 private:
  void Flush() {
    if (open_) FillBox(c_, Box{x0_, y_, x1_, y_}, ink_);
    open_ = false;
  }

  const Canvas& c_;
  const Ink& ink_;
  bool open_ = false;
  int y_ = 0;
  int x0_ = 0;
  int x1_ = 0;
};

void Fill(const Rect* r, const Ink& ink) {
  Canvas c = CurrentCanvas();
  if (c.bitmap) FillBox(c, c.ToBitmap(*r), ink);
}

Ink PatternInk(int pattern, int op) {
  const PenState& pen = CurrentPort()->pen;
  return Ink{pen.penColor, pen.backColor, PatternRows(pattern), op};
}

}  // namespace

void LineTo(int x, int y) {
  Canvas c = CurrentCanvas();
  // Copied before MoveTo overwrites it; the pen moves even when there is no bitmap to draw on.
  Point from = CurrentPort()->pen.pos;
  MoveTo(x, y);
  if (!c.bitmap) return;
  int x0 = from.x + c.dx;
  int y0 = from.y + c.dy;
  int x1 = ClampCoord(x) + c.dx;
  int y1 = ClampCoord(y) + c.dy;
  Ink ink = PenInk(CurrentPort()->pen);
  Box bounds{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (Intersect(bounds, c.clip).Empty()) return;
  if (x0 == x1) {
    FillBox(c, bounds, ink);
    return;
  }
  // Bresenham over the whole line, so the pixels do not depend on the clip.
  int ax = std::abs(x1 - x0);
  int ay = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1;
  int sy = y0 < y1 ? 1 : -1;
  // From 0,0 to 4,2, ax is 4, ay -2 and err starts at 2; the pixels are 0,0 1,1 2,1 3,2 4,2, drawn
  // as three runs.
  int err = ax + ay;
  RunPlotter plot(c, ink);
  for (;;) {
    plot.Plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= ay) {
      err += ay;
      x0 += sx;
    }
    if (e2 <= ax) {
      err += ax;
      y0 += sy;
    }
  }
}

void FrameRect(const Rect* r) {
  Canvas c = CurrentCanvas();
  Box b = c.ToBitmap(*r);
  if (!c.bitmap || b.Empty()) return;
  Ink ink = PenInk(CurrentPort()->pen);
  // Each pixel once, so XOR outlines have solid corners.
  FillBox(c, Box{b.left, b.top, b.right, b.top}, ink);
  // A box one row high has its top and bottom edge in the same row, and a second XOR fill would
  // erase the first.
  if (b.bottom > b.top) FillBox(c, Box{b.left, b.bottom, b.right, b.bottom}, ink);
  if (b.bottom - b.top < 2) return;
  FillBox(c, Box{b.left, b.top + 1, b.left, b.bottom - 1}, ink);
  if (b.right > b.left) FillBox(c, Box{b.right, b.top + 1, b.right, b.bottom - 1}, ink);
}

void PaintRect(const Rect* r) {
  const PenState& pen = CurrentPort()->pen;
  Fill(r, PatternInk(pen.penPattern, pen.rasterOp));
}

void EraseRect(const Rect* r) {
  Fill(r, PatternInk(CurrentPort()->pen.erasePattern, kOpReplace));
}

void InvertRect(const Rect* r) {
  // Both colours have all bits set, so the pen's own colours and raster op play no part.
  Fill(r, Ink{-1, -1, PatternRows(kPatPen), kOpXor});
}

void FillRect(const Rect* r, int pattern) {
  Fill(r, PatternInk(pattern, kOpReplace));
}
