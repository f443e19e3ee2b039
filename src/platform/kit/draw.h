#pragma once

#include "platform/kit/rect.h"

// All in local coordinates of the current port, clipped.
void LineTo(int x, int y);       // pen colour and raster op, from the pen position; moves the pen
void FrameRect(const Rect* r);   // one-pixel outline in the pen colour and raster op
void PaintRect(const Rect* r);   // pen pattern and raster op
void EraseRect(const Rect* r);   // erase pattern, replace
void InvertRect(const Rect* r);  // every colour bit flipped
void FillRect(const Rect* r, int pattern);  // the given pattern, replace
void FrameRoundRect(const Rect* r, int cornerW, int cornerH);
void InvertRoundRect(const Rect* r, int cornerW, int cornerH);
void FillRoundRect(const Rect* r, int cornerW, int cornerH, int pattern);
// Moves the pixels of r by dx, dy (they may land outside r, as far as the clip allows); the
// part of r they leave gets the erase pattern.
void ScrollRect(const Rect* r, int dx, int dy);
