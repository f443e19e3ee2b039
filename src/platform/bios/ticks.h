#pragma once

#include <cstdint>

inline constexpr double kTicksPerSecond = 18.2;

// The BIOS tick count since the program started.
uint32_t BiosTicks();
