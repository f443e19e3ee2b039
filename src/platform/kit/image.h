#pragma once

#include <cstdint>

#include "platform/kit/rect.h"

// Saved pixels: a 4-byte header (width, height) and then each row's planes, byte-aligned to the
// rectangle's left edge. Rectangles are in local coordinates of the current port; pixels off the
// bitmap read as 0 and are not written.
int32_t ImageSize(const Rect* r);
int32_t ImageParas(const Rect* r);  // in 16-byte paragraphs, rounded up
void ReadImage(const Rect* r, void* buffer);
// Writes with the current raster op, clipped to the port.
void WriteImage(const Rect* r, const void* buffer);
