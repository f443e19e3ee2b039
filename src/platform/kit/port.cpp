/*
 * Keeps the current port and changes its fields. The setters write to whichever port is current,
 * so a port must be selected before it is adjusted, and the drawing code reads the result through
 * CurrentPort. The pointer starts at a fallback port and SetPort ignores null.
 */
#include "platform/kit/port.h"

#include "platform/kit/coord.h"
#include "platform/kit/grafix.h"

namespace {

// Current until a port is made: it has no bitmap, so drawing does nothing.
Port fallbackPort;
Port* current = &fallbackPort;

}  // namespace

void InitPort(Port* p) {
  *p = Port{};
  p->bitmap = ScreenBitmap();
  p->portRect = Rect{0, 0, static_cast<int16_t>(p->bitmap->width - 1),
                     static_cast<int16_t>(p->bitmap->height - 1)};
  p->clipRect = p->portRect;
  // Only the address is kept, so the port must outlive its time as the current one.
  current = p;
}

void GetPort(Port** p) {
  *p = current;
}

void SetPort(Port* p) {
  if (p) current = p;
}

void PortSize(int width, int height) {
  // Coordinates are inclusive, so width 640 gives right = 639 and width 0 an empty rectangle; the
  // clip rectangle is not changed.
  current->portRect = Rect{0, 0, ClampCoord(width - 1), ClampCoord(height - 1)};
}

void MovePortTo(int left, int top) {
  current->origin = Point{ClampCoord(left), ClampCoord(top)};
}

void ClipRect(const Rect* r) {
  current->clipRect = *r;
}

void PortBitmap(Bitmap* bm) {
  current->bitmap = bm;
}

Port* CurrentPort() {
  return current;
}

void PenNormal() {
  // The pen position and background colour keep their values.
  PenState& pen = current->pen;
  pen.penColor = -1;
  pen.rasterOp = kOpReplace;
  pen.penPattern = kPatPen;
  pen.erasePattern = kPatBack;
  pen.textMode = kTextNormal;
}

void SavePenState(PenState* s) {
  *s = current->pen;
}

void RestorePenState(const PenState* s) {
  current->pen = *s;
}

void PenColor(int color) {
  current->pen.penColor = static_cast<int16_t>(color);
}

void BackColor(int color) {
  current->pen.backColor = static_cast<int16_t>(color);
}

void RasterOp(int op) {
  // Masking makes values wrap: op 10 becomes 2, which is XOR.
  current->pen.rasterOp = static_cast<int16_t>(op & 7);
}

void PenPattern(int pattern) {
  current->pen.penPattern = static_cast<int16_t>(pattern & (kPatternCount - 1));
}

void ErasePattern(int pattern) {
  current->pen.erasePattern = static_cast<int16_t>(pattern & (kPatternCount - 1));
}

void TextMode(int mode) {
  current->pen.textMode = static_cast<int16_t>(mode & 7);
}

void MoveTo(int x, int y) {
  current->pen.pos = Point{ClampCoord(x), ClampCoord(y)};
}
