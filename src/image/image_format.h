#pragma once

#include <cstdint>

// Layout of a map image file: a 16-byte palette header, then four plane records. A packed file
// puts a word count and a decoding tree between the two; all words are little-endian.
inline constexpr int kImageHeaderSize = 16;
inline constexpr int kImagePlanes = 4;
inline constexpr int kImageRowBytes = 80;
inline constexpr int kImageRows = 350;
inline constexpr int kImagePlaneSize = kImageRowBytes * kImageRows;  // 28,000 bytes
inline constexpr int kImageRawSize = kImageHeaderSize + kImagePlanes * kImagePlaneSize;

// Header byte 0 bit 7 marks a packed file. Bit 6 of byte 0 and bits 6-7 of bytes 1 and 2 must
// be clear; the other palette bytes are taken as they are.
inline constexpr uint8_t kImagePackedFlag = 0x80;
inline constexpr uint8_t kImageByte0Forbidden = 0x40;
inline constexpr uint8_t kImageByte12Forbidden = 0xC0;

// Plane records follow one another in this order.
inline constexpr int kImagePlaneOrder[kImagePlanes] = {0, 2, 1, 3};

// Decoding tree: at most this many words (a full tree over 256 symbols has 511). A word whose
// high byte, taken as a signed byte, is at least 0x10 is a leaf with its symbol in the low byte;
// any other word is an inner node: its 1-branch is the next word and its 0-branch lies the
// word's value in bytes past the next word.
inline constexpr int kImageTreeMaxWords = 519;
inline constexpr int8_t kImageLeafMin = 0x10;

// The longest image that can be decoded whole: a packed file with the largest tree and plane
// records. Bytes past it are never read.
inline constexpr int kImageScratchSize =
    kImageHeaderSize + 2 + 2 * kImageTreeMaxWords + kImagePlanes * (2 + kImagePlaneSize);

// The symbols 0x00 and 0xFF start a run: the next symbol n asks for n + 1 copies of the byte.
inline constexpr int kImageMaxRun = 256;
inline bool IsRunSymbol(int symbol) {
  return symbol == 0x00 || symbol == 0xFF;
}
