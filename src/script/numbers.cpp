/*
 * Turns script words into 16-bit integers through one reader shared by base 10 and base 16. It
 * skips leading blanks, takes a sign and stops at the first character that is no digit of the
 * base, ignoring the rest.
 */
#include "script/numbers.h"

namespace {

// White space of the C locale, which the program never leaves.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

bool ReadNumber(const char* word, int base, int16_t* out) {
  if (!word) return false;
  const char* p = word;
  while (IsBlank(*p)) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2], 16) >= 0) {
    p += 2;
  }
  if (DigitValue(*p, base) < 0) return false;
  uint16_t value = 0;
  for (int d; (d = DigitValue(*p, base)) >= 0; ++p) {
    // Too large a number wraps modulo 65536 instead of failing: decimal 40000 comes out as -25536,
    // hexadecimal ffff as -1.
    value = static_cast<uint16_t>(value * base + d);
  }
  if (negative) value = static_cast<uint16_t>(-value);
  *out = static_cast<int16_t>(value);
  return true;
}

}  // namespace

bool ReadDecimal(const char* word, int16_t* out) {
  return ReadNumber(word, 10, out);
}

bool ReadHex(const char* word, int16_t* out) {
  return ReadNumber(word, 16, out);
}
