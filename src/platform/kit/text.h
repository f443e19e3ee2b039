#pragma once

#include <cstdint>

// The system font: 8 x 14 cells; a glyph's cell top is 10 rows above its baseline.
inline constexpr int kCharWidth = 8;
inline constexpr int kCharHeight = 14;
inline constexpr int kCharAscent = 10;
inline constexpr int kMaxStringLength = 255;

// Draws at the pen position (the baseline) in the current text mode and advances the pen.
void DrawChar(int c);
void DrawString(const char* s);  // at most 255 characters
int CharWidth(int c);
int StringWidth(const char* s);  // at most 255 characters

// The 14 rows of a glyph, top row first, bit 7 the leftmost pixel (for printers and tests).
const uint8_t* GlyphRows(uint8_t c);
