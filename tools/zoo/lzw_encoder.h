#pragma once

#include <cstdint>
#include <span>
#include <vector>

// LZW as zoo packs it (method 1): 9 to 13 bit codes packed least significant bit first, a clear
// code first and whenever the dictionary is full, an end code last. No emitted string is
// longer than 1,999 characters, which is what the program's decoder accepts.
std::vector<uint8_t> LzwEncode(std::span<const uint8_t> data);
