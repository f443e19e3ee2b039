#pragma once

#include <cstdint>

#include "platform/kit/rect.h"
#include "ui/hotspot.h"

// The text window's view state, kept as the Window's attachment so that wclose frees it.
struct ScrollBar {
  int16_t total;  // lines of the text when the window opened
  int16_t rows;   // visible rows, 5 to 19
  int16_t top;    // index of the line in the first row
  Rect track;     // the trough between the buttons
  Rect thumb;     // as last drawn; its top is 0 while none has been drawn
  Rect upButton;
  Rect downButton;
};

// First and last pixel of the thumb along a track from a to b.
struct ThumbSpan {
  int16_t first;
  int16_t last;
};
ThumbSpan ThumbExtent(int a, int b, int total, int rows, int top);
// Draws the thumb for the record's total, rows and top, filling with the trough's grey only
// what the old thumb covered and the new one does not.
void DrawThumb(ScrollBar* sb);
// Click callback of "_RightBar": the arrows scroll a line (repeating while held), the thumb is
// dragged, the trough pages.
int16_t ScrollBarClick(Hotspot* h, int16_t buttons);
