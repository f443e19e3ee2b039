#pragma once

#include <cstdint>

#include "print/output.h"

// The outputs that print grey levels; each has one grey table per map type.
enum class GreyOutput { LaserJet, DotMatrix, ThinkJet, Tiff };

// The grey table of an output for a map type (the value stored by `maptype`).
const uint8_t* GreyTable(GreyOutput output, int16_t mapType);

// Fills the grey level of each colour index for the palette last loaded by an image command.
void BuildGreyMap(int16_t levels, const uint8_t* table);

// Halftone cells: 0, or -1 when memory runs out (what was built is released).
int16_t SetupHalftoneLaser();
int16_t SetupHalftoneDotMatrix();
int16_t SetupHalftoneThinkJet();
void FreeHalftone();

// Graphics drivers and file writers: 0 done, 1 (or another non-zero value) a short write,
// -1 cancelled by the user.
int16_t PrintEpson(void* context, OutputFn out);
int16_t PrintLaserJet(void* context, OutputFn out);
int16_t PrintThinkJet(void* context, OutputFn out);
int16_t WriteTiff(void* context, OutputFn out);
int16_t WritePcx(void* context, OutputFn out);
// The TIFF of a picture already captured: rowCount rows of kCaptureWidth grey levels.
int16_t WriteTiffLevels(void* context, OutputFn out, const uint8_t* levels, uint16_t rowCount);

// Prints text item n; flags bit 0: a carriage return before each line feed (raw port output).
int16_t PrintTextItem(void* context, int16_t n, int16_t flags, OutputFn out);
