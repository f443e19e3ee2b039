// The converter's PNG input over the input as a file: a picture it takes must come back the
// same through the map image encoder and the program's decoder, packed and raw. Each whole
// chunk gets its CRC put right first: libpng refuses a chunk whose CRC is wrong, and nearly
// every mutation would end there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "map_decode.h"
#include "map_encode.h"
#include "png_picture.h"

namespace {

constexpr size_t kSignatureSize = 8;

uint32_t Crc32(const uint8_t* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// A chunk: 4 bytes of length, 4 of type, the data, and the CRC of type and data.
void FixChunkCrcs(std::vector<uint8_t>* png) {
  std::vector<uint8_t>& b = *png;
  for (size_t at = kSignatureSize; at + 12 <= b.size();) {
    size_t length = Big32(&b[at]);
    if (length > b.size() - at - 12) return;
    uint32_t crc = Crc32(&b[at + 4], length + 4);
    for (int k = 0; k < 4; ++k) b[at + 8 + length + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    at += length + 12;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = FuzzDir() + "/in.png";
  std::vector<uint8_t> png(data, data + size);
  FixChunkCrcs(&png);
  FuzzWriteFile(file, png.data(), png.size());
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
