#pragma once

#include <cstdint>

inline constexpr double kTicksPerSecond = 18.2;

// The BIOS tick count since the program started.
uint32_t BiosTicks();
// For loops that wait on a device: lets the outside run meanwhile (a window stays responsive,
// a virtual clock advances) instead of spinning.
void BiosIdle();
