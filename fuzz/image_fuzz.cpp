// The map image decoder over the input, once from memory and once from a file handle as the
// program reads it, and beside them a plain walk of the tree a bit at a time: all three must give
// the same status and, when it is 0, the same image.
#include <algorithm>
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

// The image decoded the plain way: each plane record read, then each code walked from the root
// one bit at a time; the status DecodeImage gives.
int16_t Walked(const uint8_t* data, size_t size, Image* image) {
  size_t at = 0;
  auto take = [&](size_t n) -> const uint8_t* {
    if (n > size - at) return nullptr;
    at += n;
    return data + at - n;
  };
  auto word = [](const uint8_t* p) { return p[0] | p[1] << 8; };
  const uint8_t* header = take(kImageHeaderSize);
  if (!header) return kImageShortRead;
  if ((header[0] & kImageByte0Forbidden) || (header[1] & kImageByte12Forbidden) ||
      (header[2] & kImageByte12Forbidden))
    return kImageBadData;
  std::memcpy(image->block.header, header, kImageHeaderSize);
  bool packed = header[0] & kImagePackedFlag;
  const uint8_t* tree = nullptr;
  int treeBytes = 0;
  if (packed) {
    const uint8_t* n = take(2);
    if (!n) return kImageShortRead;
    if (word(n) > kImageTreeMaxWords) return kImageBadData;
    treeBytes = 2 * word(n);
    tree = take(treeBytes);
    if (!tree) return kImageShortRead;
    if (treeBytes < 2 || static_cast<int8_t>(tree[1]) >= kImageLeafMin) return kImageBadData;
  }
  for (int plane : kImagePlaneOrder) {
    uint8_t* out = image->planes[plane];
    if (!packed) {
      const uint8_t* raw = take(kImagePlaneSize);
      if (!raw) return kImageShortRead;
      std::memcpy(out, raw, kImagePlaneSize);
      continue;
    }
    const uint8_t* n = take(2);
    if (!n) return kImageShortRead;
    if (word(n) > kImagePlaneSize) return kImageBadData;
    const uint8_t* bits = take(word(n));
    if (!bits) return kImageShortRead;
    size_t bit = 0, end = 8 * size_t{static_cast<unsigned>(word(n))};
    auto symbol = [&]() -> int {
      int node = 0;
      while (static_cast<int8_t>(tree[node + 1]) < kImageLeafMin) {
        if (bit == end) return -1;
        bool one = bits[bit / 8] >> (7 - bit % 8) & 1;
        ++bit;
        int next = one ? node + 2 : node + 2 + static_cast<int16_t>(word(tree + node));
        if (next <= node || next + 2 > treeBytes) return -1;
        node = next;
      }
      return tree[node];
    };
    for (int done = 0; done < kImagePlaneSize;) {
      int s = symbol();
      if (s < 0) return kImageBadData;
      int count = 1;
      if (IsRunSymbol(s)) {
        int length = symbol();
        if (length < 0) return kImageBadData;
        count = std::min(length + 1, kImagePlaneSize - done);
      }
      std::memset(out + done, s, count);
      done += count;
    }
  }
  return kImageOk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = FuzzDir() + "/in.map";
  static Image fromBytes, fromFile, walked;

  int16_t status = DecodeImageBytes({data, size}, &fromBytes.block);

  FuzzWriteFile(file, data, size);
  fromFile.block.handle = DosOpen(file.c_str(), kOpenRead);
  if (fromFile.block.handle < 0) std::abort();
  int16_t fileStatus = DecodeImage(&fromFile.block);
  DosClose(fromFile.block.handle);

  if (status != fileStatus || (status == kImageOk && !(fromBytes == fromFile))) std::abort();
  int16_t walkedStatus = Walked(data, size, &walked);
  if (status != walkedStatus || (status == kImageOk && !(fromBytes == walked))) std::abort();
  return 0;
}
