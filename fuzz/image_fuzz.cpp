// The map image decoder over the input, once from memory and once from a file handle as the
// program reads it: both must give the same status and, when it is 0, the same image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_files.h"
#include "image/image_decode.h"
#include "platform/dos/file.h"

namespace {

struct Image {
  uint8_t planes[kImagePlanes][kImagePlaneSize];
  DecodeBlock block;

  Image() {
    for (int p = 0; p < kImagePlanes; ++p) block.planes[p] = planes[p];
    if (AllocImageScratch(&block) != kImageOk) std::abort();
  }
  bool operator==(const Image& o) const {
    return std::memcmp(planes, o.planes, sizeof planes) == 0 &&
           std::memcmp(block.header, o.block.header, sizeof block.header) == 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = FuzzDir() + "/in.map";
  static Image fromBytes, fromFile;

  int16_t status = DecodeImageBytes({data, size}, &fromBytes.block);

  FuzzWriteFile(file, data, size);
  fromFile.block.handle = DosOpen(file.c_str(), kOpenRead);
  if (fromFile.block.handle < 0) std::abort();
  int16_t fileStatus = DecodeImage(&fromFile.block);
  DosClose(fromFile.block.handle);

  if (status != fileStatus || (status == kImageOk && !(fromBytes == fromFile))) std::abort();
  return 0;
}
