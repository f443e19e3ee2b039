#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16 as zoo archives keep it: polynomial 0x8005 in reflected form (0xA001), initial value
// 0, no final inversion. "123456789" gives 0xBB3D.
uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t n);
