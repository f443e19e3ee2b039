#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/image_format.h"

// Statuses of DecodeImage.
enum : int16_t {
  kImageOk = 0,
  kImageShortRead = 1,  // a read failed or returned fewer bytes than asked
  kImageBadData = 2,    // forbidden header bits, or a tree or packed plane that cannot be decoded
  kImageNoScratch = 3,  // no scratch buffer: its allocation failed, dosErrno says why
};

// Decode parameter block.
struct DecodeBlock {
  int handle = -1;                        // open image file, read from its current position
  uint8_t header[kImageHeaderSize] = {};  // filled by the decoder: the palette
  uint8_t* planes[kImagePlanes] = {};     // planes 0-3, kImagePlaneSize bytes each
  uint8_t* scratch = nullptr;             // kImageScratchSize bytes: the file as read
};

// Decodes a map image into the block's planes and header. On kImageOk all four planes hold the
// image; on any other status they hold partial data and must not be shown. The image is the
// whole span (bytes after the fourth plane record are ignored); the scratch buffer is not used.
int16_t DecodeImageBytes(std::span<const uint8_t> file, DecodeBlock* block);
// Reads the block's file handle with the DOS file services: the file in one read into the
// scratch buffer, then decoded from there.
int16_t DecodeImage(DecodeBlock* block);

// Allocates the block's scratch buffer; kImageNoScratch (dosErrno set) when memory is short.
int16_t AllocImageScratch(DecodeBlock* block);
void FreeImageScratch(DecodeBlock* block);
