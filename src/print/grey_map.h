#pragma once

#include <cstdint>

// The grey level of each colour index, filled by BuildGreyMap. 0 is white (no dots); the
// highest level of a halftone is solid.
extern int16_t greyOfColour[16];

// The levels of the kCaptureWidth pixels of screen row y.
void RowLevels(int16_t y, uint8_t* levels);

// The outputs that print grey levels; each has one grey table per map type.
enum class GreyOutput { LaserJet, DotMatrix, ThinkJet, Tiff };

// The grey table of an output for a map type (the value stored by `maptype`).
const uint8_t* GreyTable(GreyOutput output, int16_t mapType);

// Fills the grey level of each colour index for the palette last loaded by an image command.
void BuildGreyMap(int16_t levels, const uint8_t* table);
