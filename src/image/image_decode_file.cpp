#include "image/image_decode.h"

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

int16_t DecodeImage(DecodeBlock* block) {
  if (!block->scratch) return kImageNoScratch;
  // The whole image in one read; what lies past the largest image is never needed.
  int got = DosRead(block->handle, block->scratch, kImageScratchSize);
  if (got < 0) return kImageShortRead;
  return DecodeImageBytes({block->scratch, static_cast<size_t>(got)}, block);
}

int16_t AllocImageScratch(DecodeBlock* block) {
  block->scratch = static_cast<uint8_t*>(DosAlloc(kImageScratchSize));
  return block->scratch ? kImageOk : kImageNoScratch;
}

void FreeImageScratch(DecodeBlock* block) {
  DosFree(block->scratch);
  block->scratch = nullptr;
}
