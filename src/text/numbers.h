#pragma once

#include <cstdint>

// Numbers in command words: leading blanks and a sign allowed, reading stops at the first
// character that is not part of the number, at least one digit required. Values wrap to 16
// bits. False (and *out unchanged) when the word is missing or holds no number.
bool ReadDecimal(const char* word, int16_t* out);
// Hexadecimal, with or without a 0x prefix.
bool ReadHex(const char* word, int16_t* out);
