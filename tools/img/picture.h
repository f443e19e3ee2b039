#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/image_format.h"

inline constexpr int kPictureWidth = 8 * kImageRowBytes;  // 640
inline constexpr int kPictureHeight = kImageRows;         // 350

// A full-screen picture: a colour index (0-15) per pixel, top row first, and the palette as
// EGA register values.
struct Picture {
  std::array<uint8_t, 16> palette{};
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kPictureWidth * kPictureHeight);
};

using Planes = std::array<std::vector<uint8_t>, kImagePlanes>;

// Plane k holds bit k of each pixel's index, the leftmost pixel in a byte's top bit.
Planes PlanesOf(const Picture& picture);
void SetPixelsFromPlanes(const Planes& planes, Picture* picture);
