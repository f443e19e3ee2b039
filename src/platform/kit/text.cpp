/*
 * Draws and measures fixed-width text in the system font. DrawChar and DrawString both go through
 * PutGlyph, which reads the pen of the current port and moves it on, so successive calls continue
 * along one line. StringWidth shares its length limit with DrawString, so both count the same
 * characters.
 */
#include "platform/kit/text.h"

#include <cstring>

#include "platform/kit/canvas.h"
#include "platform/kit/coord.h"
#include "platform/kit/font_table.h"
#include "platform/kit/port.h"
#include "platform/kit/raster.h"

namespace {

size_t Length(const char* s) {
  return s ? strnlen(s, kMaxStringLength) : 0;
}

// One opaque glyph cell at the pen position, then the pen moves on.
void PutGlyph(const Canvas& c, uint8_t code) {
  PenState& pen = CurrentPort()->pen;
  int x = pen.pos.x + c.dx;
  int top = pen.pos.y - kCharAscent + c.dy;
  // The pen moves before the clipping test, so characters outside the clip still take up their
  // width.
  pen.pos.x = ClampCoord(pen.pos.x + kCharWidth);
  Box cell = Intersect(Box{x, top, x + kCharWidth - 1, top + kCharHeight - 1}, c.clip);
  if (cell.Empty()) return;
  bool swap = pen.textMode & kTextInverse;
  int fore = swap ? pen.backColor : pen.penColor;
  int back = swap ? pen.penColor : pen.backColor;
  const uint8_t* rows = kSystemFont[code];
  for (int p = 0; p < c.Planes(); ++p) {
    if (!c.bitmap->rowTable[p]) continue;
    uint8_t foreMask = (fore >> p) & 1 ? 0xFF : 0;
    uint8_t backMask = (back >> p) & 1 ? 0xFF : 0;
    for (int y = cell.top; y <= cell.bottom; ++y) {
      uint8_t g = rows[y - top];
      // With foreground 5 and background 1, plane 0 gets 0xFF in each row and plane 2 gets the
      // glyph's own bits.
      uint8_t bits = static_cast<uint8_t>((g & foreMask) | (~g & backMask));
      BlitBits(c.Row(p, y), cell.left, &bits, cell.left - x, cell.right - cell.left + 1,
               pen.textMode & 3);
    }
  }
  Touched(c);
}

}  // namespace

void DrawChar(int c) {
  PutGlyph(CurrentCanvas(), static_cast<uint8_t>(c));
}

void DrawString(const char* s) {
  Canvas c = CurrentCanvas();
  size_t n = Length(s);
  for (size_t i = 0; i < n; ++i) PutGlyph(c, static_cast<uint8_t>(s[i]));
}

int CharWidth(int) {
  return kCharWidth;
}

int StringWidth(const char* s) {
  return static_cast<int>(Length(s)) * kCharWidth;
}

const uint8_t* GlyphRows(uint8_t c) {
  return kSystemFont[c];
}
