#pragma once

#include <cstdint>

#include "print/output.h"

// The LaserJet driver: 0 done, 1 (or another non-zero value) a short write, -1 cancelled by the
// user.
int16_t PrintLaserJet(void* context, OutputFn out);
