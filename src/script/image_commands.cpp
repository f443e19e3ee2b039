#include "script/image_commands.h"

char lastImageName[kImageNameSize] = "";
int16_t imagePalette[kPaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
int16_t shownPalette[kPaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
