#pragma once

#include <cstdint>

#include "platform/kit/text.h"

// The system font, generated at build time from a bitmap font (tools/mkfont): 256 glyphs of
// kCharHeight rows, top row first, bit 7 the leftmost pixel.
extern const uint8_t kSystemFont[256][kCharHeight];
