#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit/palette.h"

enum class PointerLayer { Hidden, Shown };

// The screen as colour indices 0-15, one byte a pixel, and the colours they show with the
// palette applied (0xFFRRGGBB). No pointer: screenshots and printing never see it.
void ComposeIndices(std::vector<uint8_t>* out, int* width, int* height);
void ShownColors(uint32_t (&colors)[kPaletteSize]);

// The screen as 0xAARRGGBB pixels with the palette applied, with the pointer drawn on top when
// asked and visible. For backends.
void ComposeFrame(std::vector<uint32_t>* out, int* width, int* height, PointerLayer pointer);
