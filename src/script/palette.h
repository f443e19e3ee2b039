#pragma once

#include <cstdint>

#include "platform/kit/palette.h"

// The built-in palette (EGA palette register values).
extern const int16_t defaultPalette[kPaletteSize];

// palette default | image | set INDEX VALUE | 0xHEX: sets screen palette entries.
int16_t PaletteCommand(char** args);
