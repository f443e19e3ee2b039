#pragma once

#include <cstdint>

// The grey level of each colour index, filled by BuildGreyMap. 0 is white (no dots); the
// highest level of a halftone is solid.
extern int16_t greyOfColour[16];

// The levels of the kCaptureWidth pixels of screen row y.
void RowLevels(int16_t y, uint8_t* levels);
