/*
 * Parses 16-bit numbers from command words: both readers run one template, which steps over
 * blanks, a sign and a hex prefix, then adds up digits looked up in one table.
 */
#include "text/numbers.h"

#include <array>
#include <cstdint>

namespace {

// White space of the C locale, which the program never leaves.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of each byte as a hexadecimal digit; 16 for what is none.
constexpr std::array<uint8_t, 256> kDigits = [] {
  std::array<uint8_t, 256> t{};
  t.fill(16);
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<uint8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<uint8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<uint8_t>(c - 'A' + 10);
  return t;
}();

template <int kBase>
int DigitValue(char c) {
  // Without the cast, bytes of 128 and above could index below the table where char is signed.
  int v = kDigits[static_cast<unsigned char>(c)];
  return v < kBase ? v : -1;
}

template <int kBase>
bool ReadNumber(const char* word, int16_t* out) {
  if (!word) return false;
  const char* p = word;
  while (IsBlank(*p)) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The prefix counts only with a hex digit after it: "0xg" reads as 0 and stops at the x.
  if (kBase == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue<16>(p[2]) >= 0) {
    p += 2;
  }
  if (DigitValue<kBase>(*p) < 0) return false;
  uint16_t value = 0;
  for (int d; (d = DigitValue<kBase>(*p)) >= 0; ++p) {
    // Wraps at each digit: 65535 ends as -1, 70000 as 4464.
    value = static_cast<uint16_t>(value * kBase + d);
  }
  if (negative) value = static_cast<uint16_t>(-value);
  *out = static_cast<int16_t>(value);
  return true;
}

}  // namespace

bool ReadDecimal(const char* word, int16_t* out) {
  return ReadNumber<10>(word, out);
}

bool ReadHex(const char* word, int16_t* out) {
  return ReadNumber<16>(word, out);
}
