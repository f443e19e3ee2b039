#pragma once

#include <cstdint>

#include "print/output.h"

// The TIFF file writer: 0 done, 1 (or another non-zero value) a short write, -1 cancelled by the
// user.
int16_t WriteTiff(void* context, OutputFn out);
