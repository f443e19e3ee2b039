// The converter's PNG input over the input as a file: a picture it takes must come back the
// same through the map image encoder and the program's decoder, packed and raw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "map_decode.h"
#include "map_encode.h"
#include "png_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = FuzzDir() + "/in.png";
  FuzzWriteFile(file, data, size);
  Picture picture;
  std::string error;
  if (!ReadPicturePng(file, &picture, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (Packing packing : {Packing::Packed, Packing::Raw}) {
    std::string note;
    Picture back;
    if (DecodeMapImage(EncodeMapImage(picture, packing, &note), &back) != 0) std::abort();
    if (back.pixels != picture.pixels || back.palette != picture.palette) std::abort();
  }
  return 0;
}
