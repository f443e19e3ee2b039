#pragma once

#include <cstdint>

#include "print/output.h"

// The TIFF file writer: 0 done, 1 (or another non-zero value) a short write, -1 cancelled by the
// user.
int16_t WriteTiff(void* context, OutputFn out);
// The TIFF of a picture already captured: rowCount rows of kCaptureWidth grey levels.
int16_t WriteTiffLevels(void* context, OutputFn out, const uint8_t* levels, uint16_t rowCount);
