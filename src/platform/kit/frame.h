#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit/palette.h"

// The screen as colour indices 0-15, one byte a pixel, and the colours they show with the
// palette applied (0xFFRRGGBB). No pointer: screenshots and printing never see it.
void ComposeIndices(std::vector<uint8_t>* out, int* width, int* height);
void ShownColors(uint32_t (&colors)[kPaletteSize]);

// The screen as 0xAARRGGBB pixels with the palette applied, without the pointer. For backends.
void ComposeFrame(std::vector<uint32_t>* out, int* width, int* height);

// The pointer as a backend lays it over the screen: 16 x 16 pixels, 0 where transparent, else
// opaque black or white, and the pixel at its hot spot. False while it is hidden.
inline constexpr int kPointerSide = 16;
struct PointerImage {
  int16_t hotX, hotY;
  uint32_t pixels[kPointerSide * kPointerSide];
};
bool ComposePointer(PointerImage* out);

// What a presented frame shows besides display memory: the pointer and the palette. A backend
// shows the frame again when this or display memory changed.
struct Overlay {
  int16_t x = -1, y = -1;
  bool visible = false;
  int16_t style = -1;
  std::array<uint8_t, kPaletteSize> palette{};

  bool operator==(const Overlay&) const = default;
};
Overlay CurrentOverlay();
