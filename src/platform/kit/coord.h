#pragma once

#include <algorithm>
#include <cstdint>

// Kit-internal: a coordinate computed in int, stored in a 16-bit field without wrapping.
inline int16_t ClampCoord(int v) {
  return static_cast<int16_t>(
      std::clamp(v, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}
