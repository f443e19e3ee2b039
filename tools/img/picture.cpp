/*
 * Converts between one byte per pixel and one bit plane per index bit. Pixel 10 lies in byte 1
 * under mask 0x20; with index 5 it is set in planes 0 and 2.
 */
#include "picture.h"

Planes PlanesOf(const Picture& picture) {
  Planes planes;
  for (auto& plane : planes) plane.assign(kImagePlaneSize, 0);
  for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
    for (int k = 0; k < kImagePlanes; ++k) {
      if (picture.pixels[i] >> k & 1) planes[k][i / 8] |= 0x80 >> (i % 8);
    }
  }
  return planes;
}

void SetPixelsFromPlanes(const Planes& planes, Picture* picture) {
  for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
    uint8_t index = 0;
    for (int k = 0; k < kImagePlanes; ++k) {
      if (planes[k][i / 8] & 0x80 >> (i % 8)) index |= 1 << k;
    }
    picture->pixels[i] = index;
  }
}
