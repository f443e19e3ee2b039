#pragma once

#include <cstdint>

// I/O port writes to the display registers (0x3C4/0x3C5, 0x3CE/0x3CF); other ports are ignored.
void OutPort(uint16_t port, uint8_t value);

// Map Mask: writes of display memory reach this plane (0-3) only.
void SelectWritePlane(int plane);
// Read Map Select: reads of display memory return this plane (0-3).
void SelectReadPlane(int plane);
