#pragma once

#include <cstdint>
#include <vector>

enum class PointerLayer { Hidden, Shown };

// The screen as 0xAARRGGBB pixels with the palette applied, with the pointer drawn on top when
// asked and visible. For backends and screenshots.
void ComposeFrame(std::vector<uint32_t>* out, int* width, int* height, PointerLayer pointer);
