#pragma once

#include <cstdint>

inline constexpr uint16_t kGcIndex = 0x3CE;
inline constexpr uint16_t kGcData = 0x3CF;
inline constexpr uint8_t kGcReadMapSelect = 4;

// Read Map Select: the plane (0-3) that reads of display memory return.
uint8_t GcReadMapSelect();
void GcWrite(uint16_t port, uint8_t value);
void GcReset();
