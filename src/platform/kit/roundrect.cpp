#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/kit/canvas.h"
#include "platform/kit/draw.h"
#include "platform/kit/pattern.h"
#include "platform/kit/port.h"

namespace {

// The shape of a rectangle with elliptic corners: for each row, how far in from the left and
// right edges it starts. Rows and columns are mirrored, so the shape is symmetric.
class RoundShape {
 public:
  RoundShape(const Box& b, int cornerW, int cornerH) : height_(b.bottom - b.top + 1) {
    double a = std::clamp(cornerW, 0, b.right - b.left + 1) / 2.0;
    double h = std::clamp(cornerH, 0, height_) / 2.0;
    corner_.resize(static_cast<size_t>(h));
    for (size_t i = 0; i < corner_.size(); ++i) {
      double dy = (h - (i + 0.5)) / h;
      double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
      // The first column whose pixel centre lies inside the ellipse.
      corner_[i] = std::max(0, static_cast<int>(std::ceil(a - half - 0.5)));
    }
  }

  int Height() const { return height_; }
  int Inset(int row) const {
    size_t i = static_cast<size_t>(std::min(row, height_ - 1 - row));
    return i < corner_.size() ? corner_[i] : 0;
  }

 private:
  int height_;
  std::vector<int> corner_;
};

void FillShape(const Canvas& c, const Box& b, int cornerW, int cornerH, const Ink& ink) {
  if (!c.bitmap || b.Empty() || Intersect(b, c.clip).Empty()) return;
  RoundShape shape(b, cornerW, cornerH);
  int top = std::max(b.top, c.clip.top);
  int bottom = std::min(b.bottom, c.clip.bottom);
  for (int y = top; y <= bottom; ++y) {
    int in = shape.Inset(y - b.top);
    FillBox(c, Box{b.left + in, y, b.right - in, y}, ink);
  }
}

}  // namespace

void FrameRoundRect(const Rect* r, int cornerW, int cornerH) {
  Canvas c = CurrentCanvas();
  Box b = c.ToBitmap(*r);
  if (!c.bitmap || b.Empty() || Intersect(b, c.clip).Empty()) return;
  RoundShape shape(b, cornerW, cornerH);
  Ink ink = PenInk(CurrentPort()->pen);
  int last = shape.Height() - 1;
  int top = std::max(b.top, c.clip.top);
  int bottom = std::min(b.bottom, c.clip.bottom);
  for (int y = top; y <= bottom; ++y) {
    int row = y - b.top;
    int in = shape.Inset(row);
    if (row == 0 || row == last) {
      FillBox(c, Box{b.left + in, y, b.right - in, y}, ink);
      continue;
    }
    // The outline runs from this row's edge to where the neighbouring rows start, so that the
    // corner arcs stay connected.
    int reach = std::max(in, std::max(shape.Inset(row - 1), shape.Inset(row + 1)) - 1);
    if (b.left + reach >= b.right - reach) {
      FillBox(c, Box{b.left + in, y, b.right - in, y}, ink);
    } else {
      FillBox(c, Box{b.left + in, y, b.left + reach, y}, ink);
      FillBox(c, Box{b.right - reach, y, b.right - in, y}, ink);
    }
  }
}

void InvertRoundRect(const Rect* r, int cornerW, int cornerH) {
  Canvas c = CurrentCanvas();
  FillShape(c, c.ToBitmap(*r), cornerW, cornerH, Ink{-1, -1, PatternRows(kPatPen), kOpXor});
}

void FillRoundRect(const Rect* r, int cornerW, int cornerH, int pattern) {
  Canvas c = CurrentCanvas();
  const PenState& pen = CurrentPort()->pen;
  FillShape(c, c.ToBitmap(*r), cornerW, cornerH,
            Ink{pen.penColor, pen.backColor, PatternRows(pattern), kOpReplace});
}
