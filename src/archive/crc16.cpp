#include "archive/crc16.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// kTables[0][i] is the CRC of the single byte i; kTables[k][i] is that CRC advanced over k
// further zero bytes. A 16-bit CRC only reaches the first two bytes of a block, so the lookups
// for the other bytes of the block do not wait for it.
constexpr int kSlices = 16;
using CrcTables = std::array<std::array<uint16_t, 256>, kSlices>;

constexpr CrcTables MakeTables() {
  CrcTables t{};
  for (int i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    t[0][i] = crc;
  }
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  return t;
}

constexpr CrcTables kTables = MakeTables();
static_assert(std::endian::native == std::endian::little);
static_assert(kTables[0][1] == 0xC0C1 && kTables[0][128] == 0xA001 && kTables[0][255] == 0x4040);

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t n) {
  uint32_t c = crc;
  while (n >= kSlices) {
    uint64_t lo, hi;
    std::memcpy(&lo, data, sizeof lo);
    std::memcpy(&hi, data + 8, sizeof hi);
    lo ^= c;
    uint32_t next = 0;
    // Unrolled, each byte is one fixed shift and one lookup.
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
      next ^= kTables[15 - i][(lo >> (8 * i)) & 0xFF] ^ kTables[7 - i][(hi >> (8 * i)) & 0xFF];
    }
    c = next;
    data += kSlices;
    n -= kSlices;
  }
  while (n--) c = (c >> 8) ^ kTables[0][(c ^ *data++) & 0xFF];
  return static_cast<uint16_t>(c);
}
