#pragma once

#include <cstdint>

#include "print/output.h"

// The PCX file writer: 0 done, 1 (or another non-zero value) a short write, -1 cancelled by the
// user.
int16_t WritePcx(void* context, OutputFn out);
