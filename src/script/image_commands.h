#pragma once

#include <cstdint>

#include "platform/kit/palette.h"

inline constexpr int kImageNameSize = 64;

// The name (as typed) of the last image shown; printing names its output file after it.
extern char lastImageName[kImageNameSize];
// The palette of the last image decoded, and the palette the image commands last gave the
// display.
extern int16_t imagePalette[kPaletteSize];
extern int16_t shownPalette[kPaletteSize];
