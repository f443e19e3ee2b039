/*
 * Turns a picture into a map image: a header holding the palette, then the bit planes in
 * kImagePlaneOrder. For a packed image the planes are first reduced to run symbols and counted
 * together, so one prefix code serves them all and its tree is written once, after the header.
 * Each packed plane follows as a length word and its code bits.
 */
#include "map_encode.h"

#include <algorithm>

#include "prefix_code.h"

namespace {

// The symbols of a plane: bytes, except that a run of 0x00 or 0xFF bytes becomes the byte and
// the run's length less one, for at most kImageMaxRun bytes at a time.
std::vector<uint8_t> Symbols(const std::vector<uint8_t>& plane) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < plane.size();) {
    uint8_t b = plane[i];
    if (!IsRunSymbol(b)) {
      out.push_back(b);
      ++i;
      continue;
    }
    size_t run = 1;
    while (run < kImageMaxRun && i + run < plane.size() && plane[i + run] == b) ++run;
    // Five 0x00 bytes become 00 04 and a lone 0xFF becomes FF 00. The length byte is counted and
    // coded like any other symbol.
    out.push_back(b);
    out.push_back(static_cast<uint8_t>(run - 1));
    i += run;
  }
  return out;
}

class BitWriter {
 public:
  // Puts the code's first bit highest: the 3-bit code 101 in an empty writer gives the byte 0xA0.
  // Unused low bits of the last byte stay 0.
  void Put(PrefixCode::Code c) {
    for (int i = c.length - 1; i >= 0; --i) {
      if (used_ == 0) bytes_.push_back(0);
      if (c.bits >> i & 1) bytes_.back() |= 0x80 >> used_;
      used_ = (used_ + 1) % 8;
    }
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int used_ = 0;
};

// Low byte first: 0x012C is written as 2C 01.
void PutWord(std::vector<uint8_t>* out, size_t word) {
  out->push_back(static_cast<uint8_t>(word));
  out->push_back(static_cast<uint8_t>(word >> 8));
}

std::vector<uint8_t> Header(const Picture& picture, Packing packing) {
  std::vector<uint8_t> out(picture.palette.begin(), picture.palette.end());
  if (packing == Packing::Packed) out[0] |= kImagePackedFlag;
  return out;
}

std::vector<uint8_t> Raw(const Picture& picture, const Planes& planes) {
  std::vector<uint8_t> out = Header(picture, Packing::Raw);
  for (int k : kImagePlaneOrder) out.insert(out.end(), planes[k].begin(), planes[k].end());
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeMapImage(const Picture& picture, Packing packing, std::string* note) {
  Planes planes = PlanesOf(picture);
  if (packing == Packing::Raw) return Raw(picture, planes);

  std::array<std::vector<uint8_t>, kImagePlanes> symbols;
  std::array<uint32_t, 256> counts{};
  for (int k = 0; k < kImagePlanes; ++k) {
    symbols[k] = Symbols(planes[k]);
    for (uint8_t s : symbols[k]) ++counts[s];
  }
  PrefixCode code = MakePrefixCode(counts);

  std::vector<uint8_t> out = Header(picture, Packing::Packed);
  PutWord(&out, code.tree.size());
  for (uint16_t word : code.tree) PutWord(&out, word);
  for (int k : kImagePlaneOrder) {
    BitWriter bits;
    for (uint8_t s : symbols[k]) bits.Put(code.codes[s]);
    // Checked before the record is added; the partly built packed image is dropped whole, as the
    // packed flag and tree apply to all planes.
    if (bits.Bytes().size() > static_cast<size_t>(kImagePlaneSize)) {
      *note = "plane " + std::to_string(k) + " does not pack; the image is written raw";
      return Raw(picture, planes);
    }
    PutWord(&out, bits.Bytes().size());
    out.insert(out.end(), bits.Bytes().begin(), bits.Bytes().end());
  }
  return out;
}
