#include "script/palette.h"

#include <cstring>

#include "script/image_commands.h"
#include "state/paths.h"
#include "text/numbers.h"

const int16_t defaultPalette[kPaletteSize] = {0,  1,  2,  3,  4,  5,  20, 7,
                                              56, 57, 58, 59, 60, 61, 62, 63};

int16_t PaletteCommand(char** args) {
  const char* what = args[1];
  if (!what) return -1;
  paletteSet = true;  // even when the argument turns out to be bad
  if (strcmp(what, "default") == 0) {
    WritePalette(0, kPaletteSize - 1, defaultPalette);
    return 0;
  }
  if (strcmp(what, "image") == 0) {
    WritePalette(0, kPaletteSize - 1, imagePalette);
    return 0;
  }
  int16_t value = 0;
  if (strcmp(what, "set") == 0) {
    int16_t index = 0;
    if (!ReadDecimal(args[2], &index) || !ReadHex(args[3], &value)) return -1;
    // The display has 16 entries and, like the EGA, takes the low 4 bits of the index.
    int entry = index & (kPaletteSize - 1);
    WritePalette(entry, entry, &value);
    return 0;
  }
  // A hexadecimal number loads nothing.
  return strncmp(what, "0x", 2) == 0 && ReadHex(what + 2, &value) ? 0 : -1;
}
