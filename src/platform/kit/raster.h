#pragma once

#include <cstdint>

// Kit-internal row engine over one plane's row of bits, bit 7 of a byte the leftmost pixel.
// op is a raster op 0-7: bits 0-1 replace, OR, XOR or AND; bit 2 inverts the source first.
// Bit positions are non-negative; only the bits named are touched.

// Combines the repeating byte value into bits x0..x1 (inclusive) of row.
void FillBits(uint8_t* row, int x0, int x1, uint8_t value, int op);

// Combines n bits of src, from bit srcX on, into row from bit dstX on. The two must not overlap.
void BlitBits(uint8_t* row, int dstX, const uint8_t* src, int srcX, int n, int op);
