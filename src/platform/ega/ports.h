#pragma once

#include <cstdint>

// I/O port writes to the display registers (0x3C4/0x3C5, 0x3CE/0x3CF); other ports are ignored.
void OutPort(uint16_t port, uint8_t value);
