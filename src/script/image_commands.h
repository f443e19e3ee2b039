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

// loadg file: shows a map image below the menu bar, which stays.
int16_t LoadgCommand(char** words);
// loadopen file [left top right bottom]: shows the opening picture over the whole screen while
// the opening screen is up; the rectangle marks where to click to continue.
int16_t LoadopenCommand(char** words);

// The palette loaded while a new map is copied to the screen: entries whose new value would
// flash during the copy keep the value on screen.
void TransitionalPalette(const int16_t* shown, const int16_t* incoming, int16_t* out);

void ResetImageCommands();
