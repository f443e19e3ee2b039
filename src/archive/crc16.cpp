#include "archive/crc16.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The sliced update by table.
uint16_t TableUpdate(uint16_t crc, const uint8_t* data, size_t n) {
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

#if defined(__x86_64__)
// A polynomial of degree below 16 as a 64-bit operand of a carry-less multiply, in which bit j
// stands for x^(63 - j) as the message's bits do.
constexpr uint64_t Reflected(uint32_t poly) {
  uint64_t r = 0;
  for (int d = 0; d < 16; ++d) r |= static_cast<uint64_t>(poly >> d & 1) << (63 - d);
  return r;
}

// x^k modulo the generator 0x18005, as bits of x^0 up.
constexpr uint32_t PowerMod(int k) {
  uint32_t r = 1;
  for (int i = 0; i < k; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x18005;
  }
  return r;
}

// A 16-byte block moved D bits on: its low half times x^(D+64), its high half times x^D.
// The product of a 64-bit half and a reflected constant stands one power of x lower than the
// block's bits, so the constants are x^(D+63) and x^(D-1), worked out at compile time (without
// optimization they would be worked out at every fold).
template <int D>
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i a) {
  constexpr uint64_t kLow = Reflected(PowerMod(D + 63));
  constexpr uint64_t kHigh = Reflected(PowerMod(D - 1));
  const __m128i k = _mm_set_epi64x(static_cast<int64_t>(kHigh), static_cast<int64_t>(kLow));
  return _mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11));
}

// Four 16-byte lanes are folded 64 bytes on at a time by carry-less multiplies, then into one
// block congruent to everything before it; the table takes that block and the rest.
__attribute__((target("pclmul,sse2"))) uint16_t ClmulUpdate(uint16_t crc, const uint8_t* data,
                                                            size_t n) {
  auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(crc));
  __m128i x1 = load(data + 16), x2 = load(data + 32), x3 = load(data + 48);
  data += 64;
  n -= 64;
  for (; n >= 64; data += 64, n -= 64) {
    x0 = _mm_xor_si128(Fold<512>(x0), load(data));
    x1 = _mm_xor_si128(Fold<512>(x1), load(data + 16));
    x2 = _mm_xor_si128(Fold<512>(x2), load(data + 32));
    x3 = _mm_xor_si128(Fold<512>(x3), load(data + 48));
  }
  __m128i x = _mm_xor_si128(Fold<128>(x0), x1);
  x = _mm_xor_si128(Fold<128>(x), x2);
  x = _mm_xor_si128(Fold<128>(x), x3);
  uint8_t block[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(block), x);
  return TableUpdate(TableUpdate(0, block, sizeof block), data, n);
}

bool HasClmul() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul");
}
const bool kHasClmul = HasClmul();
#endif

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t n) {
#if defined(__x86_64__)
  if (n >= 64 && kHasClmul) return ClmulUpdate(crc, data, n);
#endif
  return TableUpdate(crc, data, n);
}
