#include "script/image_decode.h"

#include <algorithm>

#include "script/image_code.h"

namespace {

class SpanSource final : public ImageSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  bool Read(uint8_t* dst, size_t n) override {
    if (n > data_.size()) return false;
    std::copy_n(data_.begin(), n, dst);
    data_ = data_.subspan(n);
    return true;
  }

 private:
  std::span<const uint8_t> data_;
};

bool ReadWord(ImageSource& source, uint16_t* word) {
  uint8_t b[2];
  if (!source.Read(b, 2)) return false;
  *word = static_cast<uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool HeaderAllowed(const uint8_t* h) {
  return !(h[0] & kImageByte0Forbidden) && !(h[1] & kImageByte12Forbidden) &&
         !(h[2] & kImageByte12Forbidden);
}

}  // namespace

int16_t DecodeImageFrom(ImageSource& source, DecodeBlock* block) {
  if (!block->scratch) return kImageNoScratch;
  if (!source.Read(block->header, kImageHeaderSize)) return kImageShortRead;
  if (!HeaderAllowed(block->header)) return kImageBadData;
  bool packed = block->header[0] & kImagePackedFlag;

  ImageCode code;
  if (packed) {
    uint16_t words;
    if (!ReadWord(source, &words)) return kImageShortRead;
    if (words > kImageTreeMaxWords) return kImageBadData;
    uint8_t tree[2 * kImageTreeMaxWords];
    if (!source.Read(tree, 2u * words)) return kImageShortRead;
    if (!code.Load({tree, 2u * words})) return kImageBadData;
  }

  for (int plane : kImagePlaneOrder) {
    uint8_t* out = block->planes[plane];
    if (!packed) {
      if (!source.Read(out, kImagePlaneSize)) return kImageShortRead;
      continue;
    }
    uint16_t length;
    if (!ReadWord(source, &length)) return kImageShortRead;
    if (length > kImagePlaneSize) return kImageBadData;
    if (!source.Read(block->scratch, length)) return kImageShortRead;
    if (!code.DecodePlane({block->scratch, length}, out)) return kImageBadData;
  }
  return kImageOk;
}

int16_t DecodeImageBytes(std::span<const uint8_t> file, DecodeBlock* block) {
  SpanSource source(file);
  return DecodeImageFrom(source, block);
}
