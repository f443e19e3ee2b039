#pragma once

#include <cstdint>
#include <span>
#include <string>

// A listing of a map image: palette, compression, tree size, each plane record's length and
// the decoder's status. False when the image does not decode.
bool DescribeMapImage(std::span<const uint8_t> file, std::string* listing);
