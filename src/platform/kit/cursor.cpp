/*
 * Holds the pointer's nesting level, style and position as shared state. MoveCursor clamps the
 * position, then passes the same values to the mouse state and the backend.
 */
#include "platform/kit/cursor.h"

#include "platform/backend.h"
#include "platform/kit/coord.h"
#include "platform/kit/mouse.h"

namespace {

int level = -1;
int16_t style = kCursorArrow;
int16_t x = 0;
int16_t y = 0;

}  // namespace

void HideCursor() {
  --level;
}

void ShowCursor() {
  // Stops at 0, so surplus calls cannot offset a later HideCursor.
  if (level < 0) ++level;
}

void CursorStyle(int s) {
  style = static_cast<int16_t>(s);
}

void MoveCursor(int newX, int newY) {
  x = ClampCoord(newX);
  y = ClampCoord(newY);
  SetMousePosition(x, y);
  CurrentBackend()->PointerMoved(x, y);
}

bool CursorVisible() {
  return level == 0;
}

int CursorLevel() {
  return level;
}

int16_t CursorX() {
  return x;
}

int16_t CursorY() {
  return y;
}

int16_t CurrentCursorStyle() {
  return style;
}

void ResetCursor() {
  level = -1;
  style = kCursorArrow;
  x = 0;
  y = 0;
}
