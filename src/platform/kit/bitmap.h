#pragma once

#include <cstdint>

#include "platform/kit/rect.h"

inline constexpr int kMaxPlanes = 4;

enum : uint8_t {
  kDevMemory = 0,   // plain memory, one row table per plane
  kDevDisplay = 1,  // the planar display hardware (platform/ega)
};

// A planar bitmap with one bit per pixel per plane; the most significant bit of a byte is its
// leftmost pixel. rowTable[p][r] is the address of row r of plane p.
struct Bitmap {
  uint8_t devKind = kDevMemory;
  uint8_t bitsPerPixel = 1;
  uint8_t planes = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t bytesPerRow = 0;
  Point origin{0, 0};
  uint16_t flags = 0;
  uint8_t** rowTable[kMaxPlanes] = {};
};

// Completes the row tables of a bitmap over caller memory: the first entry of each plane's table
// is the plane's memory, the rest are filled from it. Returns 0.
int InitBitmap(Bitmap* bm, int originX, int originY, uint16_t flags);
