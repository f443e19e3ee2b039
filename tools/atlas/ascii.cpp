/*
 * Reduces UTF-8 text to ASCII one code point at a time. The lead byte gives the length, the
 * following bytes are folded in, and the result is kept, looked up in kLatin or dropped.
 */
#include "ascii.h"

#include <cstdint>

namespace {

// U+00C0 to U+017F by their base letters.
constexpr char kLatin[] =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSs"
    "SsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The table is indexed by cp - 0xC0, so it needs exactly 192 letters and the terminator.
static_assert(sizeof kLatin == 0x180 - 0xC0 + 1);

}  // namespace

std::string Ascii(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // For C3 B1 the mask is 0x1F, which leaves 3; the next byte makes it 0xF1, and kLatin gives n.
    uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    // The size check ends a sequence that the string cuts short.
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (n == 1 && c >= 0x80) continue;  // not UTF-8
    if (cp >= 32 && cp < 127) {
      out += static_cast<char>(cp);
    } else if (cp >= 0xC0 && cp < 0x180) {
      out += kLatin[cp - 0xC0];
    } else if (cp == 0x2019) {
      out += '\'';
    }
  }
  return out;
}
