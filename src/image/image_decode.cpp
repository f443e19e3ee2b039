#include "image/image_decode.h"

#include <cstring>

#include "image/image_code.h"

namespace {

// The file's bytes in order; a packed plane record is decoded where it lies.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
  // The next n bytes, or nullptr when the file ends before them.
  const uint8_t* Take(size_t n) {
    if (n > data_.size()) return nullptr;
    const uint8_t* at = data_.data();
    data_ = data_.subspan(n);
    return at;
  }
  bool Word(uint16_t* word) {
    const uint8_t* b = Take(2);
    if (b) *word = static_cast<uint16_t>(b[0] | b[1] << 8);
    return b;
  }

 private:
  std::span<const uint8_t> data_;
};

// The packed bits of the next plane record.
int16_t PlaneRecord(Cursor& in, std::span<const uint8_t>* bits) {
  uint16_t length;
  if (!in.Word(&length)) return kImageShortRead;
  if (length > kImagePlaneSize) return kImageBadData;
  const uint8_t* at = in.Take(length);
  if (!at) return kImageShortRead;
  *bits = {at, length};
  return kImageOk;
}

bool HeaderAllowed(const uint8_t* h) {
  return !(h[0] & kImageByte0Forbidden) && !(h[1] & kImageByte12Forbidden) &&
         !(h[2] & kImageByte12Forbidden);
}

}  // namespace

int16_t DecodeImageBytes(std::span<const uint8_t> file, DecodeBlock* block) {
  Cursor in(file);
  const uint8_t* header = in.Take(kImageHeaderSize);
  if (!header) return kImageShortRead;
  std::memcpy(block->header, header, kImageHeaderSize);
  if (!HeaderAllowed(block->header)) return kImageBadData;
  if (!(block->header[0] & kImagePackedFlag)) {
    for (int plane : kImagePlaneOrder) {
      const uint8_t* raw = in.Take(kImagePlaneSize);
      if (!raw) return kImageShortRead;
      std::memcpy(block->planes[plane], raw, kImagePlaneSize);
    }
    return kImageOk;
  }

  uint16_t words;
  if (!in.Word(&words)) return kImageShortRead;
  if (words > kImageTreeMaxWords) return kImageBadData;
  const uint8_t* tree = in.Take(2u * words);
  if (!tree) return kImageShortRead;
  const ImageCode* code = ImageCodeFor({tree, 2u * words});
  if (!code) return kImageBadData;

  // Packed planes are decoded four at a time. A record that cannot be read is reported only
  // after the planes before it were decoded, as when they are decoded one by one.
  std::span<const uint8_t> records[kImagePlanes];
  uint8_t* outs[kImagePlanes];
  int16_t status = kImageOk;
  int read = 0;
  for (; read < kImagePlanes && status == kImageOk; ++read) {
    outs[read] = block->planes[kImagePlaneOrder[read]];
    status = PlaneRecord(in, &records[read]);
  }
  int whole = status == kImageOk ? read : read - 1;
  if (whole > 0 && !code->DecodePlanes(file, records, outs, whole)) return kImageBadData;
  return status;
}
