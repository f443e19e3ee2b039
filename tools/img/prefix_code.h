#pragma once

#include <array>
#include <cstdint>
#include <vector>

// An optimal prefix code (Huffman) over byte symbols, with its decoding tree laid out as the
// map image's node words.
struct PrefixCode {
  struct Code {
    uint32_t bits = 0;  // the code, last bit in bit 0
    int length = 0;     // 0: the symbol has no code
  };
  std::array<Code, 256> codes;
  std::vector<uint16_t> tree;
};

// Builds the code for symbol counts. Symbols never seen get no code; when fewer than two were
// seen, a second is given a code, since a tree whose root is a leaf codes nothing.
PrefixCode MakePrefixCode(const std::array<uint32_t, 256>& counts);
