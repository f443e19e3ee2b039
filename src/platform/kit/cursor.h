#pragma once

#include <cstdint>

// The pointer is an overlay drawn by the backend at presentation time, never into the screen.
enum : int16_t {
  kCursorArrow = 0,
  kCursorCross = 3,
  kCursorDrag = 5,
  kCursorBusy = 7,
};

// Nesting: each HideCursor needs a ShowCursor; the pointer shows while the level is 0.
// The level starts at -1 (hidden).
void HideCursor();
void ShowCursor();
void CursorStyle(int style);
void MoveCursor(int x, int y);

struct CursorShape {
  int16_t hotX, hotY;
  uint16_t andMask[16];    // bit 15 is the leftmost pixel; 0 = draw
  uint16_t colorMask[16];  // where drawn: 1 = white, 0 = black
};

bool CursorVisible();
int CursorLevel();
int16_t CursorX();
int16_t CursorY();
int16_t CurrentCursorStyle();
const CursorShape& CursorShapeOf(int style);  // the arrow for styles without a shape of their own
// Hidden, arrow, at 0, 0 (InitGrafix does this).
void ResetCursor();
