#include "script/image_decode.h"

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {

class HandleSource final : public ImageSource {
 public:
  explicit HandleSource(int handle) : handle_(handle) {}
  // One DOS read per request: a raw plane straight into its buffer, a packed one into scratch.
  bool Read(uint8_t* dst, size_t n) override {
    return DosRead(handle_, dst, static_cast<unsigned>(n)) == static_cast<int>(n);
  }

 private:
  int handle_;
};

}  // namespace

int16_t DecodeImage(DecodeBlock* block) {
  HandleSource source(block->handle);
  return DecodeImageFrom(source, block);
}

int16_t AllocImageScratch(DecodeBlock* block) {
  block->scratch = static_cast<uint8_t*>(DosAlloc(kImagePlaneSize));
  return block->scratch ? kImageOk : kImageNoScratch;
}

void FreeImageScratch(DecodeBlock* block) {
  DosFree(block->scratch);
  block->scratch = nullptr;
}
