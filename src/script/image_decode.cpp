/*
 * Decodes an image file held in memory into the block's header and planes. A cursor hands out
 * consecutive slices, and a slice that runs past the end gives kImageShortRead. A packed file has
 * one code tree after its header, shared by the length-prefixed records of its planes; a raw file
 * has fixed-size planes instead. Planes are filled as they are read, so a failure can leave
 * earlier ones already overwritten.
 */
#include "script/image_decode.h"

#include <cstring>

#include "script/image_code.h"

namespace {

// The file's bytes in order; a packed plane record is decoded where it lies.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
  // The next n bytes, or nullptr when the file ends before them.
  const uint8_t* Take(size_t n) {
    // Checked before moving on, so a failed Take consumes nothing.
    if (n > data_.size()) return nullptr;
    const uint8_t* at = data_.data();
    data_ = data_.subspan(n);
    return at;
  }
  bool Word(uint16_t* word) {
    const uint8_t* b = Take(2);
    // Low byte first: 0x34 0x12 gives 0x1234.
    if (b) *word = static_cast<uint16_t>(b[0] | b[1] << 8);
    return b;
  }

 private:
  std::span<const uint8_t> data_;
};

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
  bool packed = block->header[0] & kImagePackedFlag;

  const ImageCode* code = nullptr;
  if (packed) {
    uint16_t words;
    if (!in.Word(&words)) return kImageShortRead;
    if (words > kImageTreeMaxWords) return kImageBadData;
    // The tree's size is counted in 16-bit words, so 3 words take 6 bytes.
    const uint8_t* tree = in.Take(2u * words);
    if (!tree) return kImageShortRead;
    code = ImageCodeFor({tree, 2u * words});
    if (!code) return kImageBadData;
  }

  for (int plane : kImagePlaneOrder) {
    uint8_t* out = block->planes[plane];
    if (!packed) {
      const uint8_t* raw = in.Take(kImagePlaneSize);
      if (!raw) return kImageShortRead;
      std::memcpy(out, raw, kImagePlaneSize);
      continue;
    }
    uint16_t length;
    if (!in.Word(&length)) return kImageShortRead;
    if (length > kImagePlaneSize) return kImageBadData;
    const uint8_t* bits = in.Take(length);
    if (!bits) return kImageShortRead;
    if (!code->DecodePlane({bits, length}, out)) return kImageBadData;
  }
  // Bytes after the last plane are ignored.
  return kImageOk;
}
