/*
 * Lends the decoder one buffer per plane and, only when it succeeds, turns header and planes into
 * the picture; on failure *picture stays as it was.
 */
#include "map_decode.h"

#include "image/image_decode.h"

int16_t DecodeMapImage(std::span<const uint8_t> file, Picture* picture) {
  Planes planes;
  DecodeBlock block;
  for (int k = 0; k < kImagePlanes; ++k) {
    planes[k].resize(kImagePlaneSize);
    block.planes[k] = planes[k].data();
  }
  int16_t status = DecodeImageBytes(file, &block);
  if (status != kImageOk) return status;
  for (int i = 0; i < kImageHeaderSize; ++i) picture->palette[i] = block.header[i] & 0x3F;
  SetPixelsFromPlanes(planes, picture);
  return status;
}
