#pragma once

#include <cstdint>

// Kit-internal: the eight rows of fill pattern n (taken modulo 32). A set bit takes the pen
// colour, a clear bit the background colour; row y & 7 and the byte columns of the bitmap pick
// the bits, so neighbouring fills line up.
const uint8_t* PatternRows(int n);
