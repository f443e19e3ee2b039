#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

enum class Packing { Packed, Raw };

// The map image of a picture. A packed image whose plane would not pack into a plane's size is
// written raw instead; *note then says so.
std::vector<uint8_t> EncodeMapImage(const Picture& picture, Packing packing, std::string* note);
