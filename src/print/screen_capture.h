#pragma once

#include <cstdint>

// The picture every raster output prints: columns 0-639 of the 640 x 350 screen, from the row
// below the menu bar to the last row.
inline constexpr int16_t kCaptureWidth = 640;
inline constexpr int16_t kCaptureLastRow = 349;
int16_t FirstCaptureRow();

// The colour index (0-15) on the screen at x, y, read through a 16-slot cache of plane bytes.
// A negative x or y empties the cache (returns 0): call it so before each capture, so that a
// changed screen is never served from the cache.
uint8_t ReadScreenPixel(int16_t x, int16_t y);

// The colour indices of the kCaptureWidth pixels of screen row y, read a whole plane row at a
// time (Read Map Select chooses each plane, and is left at plane 0). Reads around no cache.
void ReadScreenRow(int16_t y, uint8_t* colours);
