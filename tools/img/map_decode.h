#pragma once

#include <cstdint>
#include <span>

#include "picture.h"

// Decodes a map image with the program's decoder; the status is DecodeImage's. The palette
// keeps six bits of each entry, as the palette registers do.
int16_t DecodeMapImage(std::span<const uint8_t> file, Picture* picture);
