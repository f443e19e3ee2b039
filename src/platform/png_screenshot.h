#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/palette.h"

// A picture of at most 16 colours: one index a pixel and the colours (0xRRGGBB) they stand for.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;
  uint32_t colors[kPaletteSize] = {};
};

// Writes a 4-bit palette PNG whose pHYs chunk says how the picture is shown: its width and height
// fill a 4:3 display (640 x 350 has pixels 48 wide to 35 high). Returns false (with the reason in
// *error) on failure.
bool WritePalettePng(const std::string& path, const IndexedPicture& picture, std::string* error);
// Reads a PNG as 0xAARRGGBB pixels.
bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height,
             std::string* error);
// The screen as it looks (palette applied, no pointer).
bool WriteScreenshot(const std::string& path, std::string* error);
