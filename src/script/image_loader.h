#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"

// Finds a map image along SPATH (APATH when SPATH is empty) and decodes it into the bitmap's
// four planes; on success imagePalette holds its palette. Returns 0; -1 when the file is not
// found, cannot be examined or opened, or is not a regular file; the decoder's status (1, 2, or
// 3 when there is no memory to decode into) otherwise. Every failure leaves its message in the
// text buffer; the bitmap then holds partial data and must not be shown.
int16_t LoadImageFile(const char* name, Bitmap* bitmap);
