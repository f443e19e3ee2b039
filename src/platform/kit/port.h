#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"
#include "platform/kit/rect.h"

// Raster operations (taken modulo 8): bits 0-1 choose how the source meets the destination;
// 4-7 do the same with the source inverted.
enum : int16_t {
  kOpReplace = 0,
  kOpOr = 1,
  kOpXor = 2,
  kOpAnd = 3,
  kOpNotReplace = 4,
  kOpNotOr = 5,
  kOpNotXor = 6,
  kOpNotAnd = 7,
};

// Fill patterns 0-31 (taken modulo 32).
enum : int16_t {
  kPatBack = 0,  // solid background colour
  kPatPen = 1,   // solid pen colour
  kPatGrey = 3,  // 50 % checkerboard of pen and background colour
  kPatternCount = 32,
};

// Text modes: bits 0-1 combine the glyph cell with the screen as the raster ops do; bit 2 swaps
// the pen and background colours.
enum : int16_t {
  kTextNormal = 0,   // pen colour on the background colour
  kTextInverse = 4,  // background colour on the pen colour
};

struct PenState {
  Point pos{0, 0};  // local coordinates
  int16_t penColor = -1;
  int16_t backColor = 0;
  int16_t rasterOp = kOpReplace;
  int16_t penPattern = kPatPen;
  int16_t erasePattern = kPatBack;
  int16_t textMode = kTextNormal;
};

// A drawing port: a bitmap, the port's place on it (origin and size), a clip rectangle in local
// coordinates and the pen. Drawing is in local coordinates, clipped to the port rectangle, the
// clip rectangle and the bitmap.
struct Port {
  Bitmap* bitmap = nullptr;
  Point origin{0, 0};           // bitmap coordinates of local 0,0
  Rect portRect{0, 0, -1, -1};  // local: 0, 0, width - 1, height - 1
  Rect clipRect{0, 0, -1, -1};  // local
  PenState pen;
};

// Makes p a port over the whole screen bitmap with a normal pen, and current.
void InitPort(Port* p);
void GetPort(Port** p);
void SetPort(Port* p);
void PortSize(int width, int height);
void MovePortTo(int left, int top);
void ClipRect(const Rect* r);
void PortBitmap(Bitmap* bm);
Port* CurrentPort();

// Pen colour -1 (all bits), raster op 0, fill pattern 1, erase pattern 0, text mode 0.
void PenNormal();
void SavePenState(PenState* s);
void RestorePenState(const PenState* s);
void PenColor(int color);
void BackColor(int color);
void RasterOp(int op);
void PenPattern(int pattern);
void ErasePattern(int pattern);
void TextMode(int mode);
void MoveTo(int x, int y);
