#pragma once

#include <string>

#include "picture.h"

// Reads a 640 x 350 PNG: indexed with at most 16 colours, or any other colour type whose
// colours are among the 64 EGA colours. The picture keeps an indexed PNG's indices; the colours
// of other pictures get indices in the order they first appear.
bool ReadPicturePng(const std::string& path, Picture* picture, std::string* error);
// Writes a 4-bit indexed PNG with the picture's palette.
bool WritePicturePng(const std::string& path, const Picture& picture, std::string* error);
