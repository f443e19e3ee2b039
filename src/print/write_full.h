#pragma once

#include <cstddef>
#include <cstdint>

#include "print/output.h"

// Hands count bytes (at most 65535) to the output function; false when it took fewer.
inline bool WriteFull(OutputFn out, void* context, const void* data, size_t count) {
  return out(data, static_cast<uint16_t>(count), context) == count;
}
