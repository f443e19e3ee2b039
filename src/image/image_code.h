#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "image/image_format.h"

// The prefix code of a packed map image: the decoding tree as it lies in the file, a table that
// resolves the first kLookupBits bits of a code in one step, and a second table that turns the
// same bits into output at once: up to four literal bytes, or a run with its length.
class ImageCode {
 public:
  // Takes the tree's bytes (two per word). False when the root is missing or is a leaf: such
  // a tree codes every symbol with no bits at all.
  bool Load(std::span<const uint8_t> tree);
  // True when the code was loaded from these tree bytes.
  bool Holds(std::span<const uint8_t> tree) const;

  // Decodes one plane of kImagePlaneSize bytes into out. False when the bit stream ends before
  // the plane is full or a walk leaves the tree; out then holds partial data.
  bool DecodePlane(std::span<const uint8_t> packed, uint8_t* out) const;
  // Decodes four planes at once, their steps in turns; false when any cannot be decoded.
  bool DecodePlanes(std::span<const uint8_t> const (&packed)[kImagePlanes],
                    uint8_t* const (&outs)[kImagePlanes]) const;

 private:
  static constexpr int kLookupBits = 12;

  enum class Kind : uint8_t { Leaf, Deeper, Bad };
  struct Entry {
    uint16_t value;  // Leaf: the symbol; Deeper: the byte offset of the node reached
    uint8_t bits;    // bits the entry takes from the stream
    Kind kind;
  };

  // count bytes of output: literals from the low byte of bytes up, or a run of the byte that
  // fills all four; count 0 sends the decoder to the symbol table.
  struct Op {
    uint32_t bytes;
    uint16_t count;
    uint8_t bits;
  };

  class BitReader;

  int16_t Word(int offset) const;
  bool IsLeaf(int offset) const;
  int Branch(int offset, int bit) const;
  void Fill(int offset, uint32_t prefix, int depth);
  void FillRange(uint32_t prefix, int depth, Entry e);
  void MakeOps();
  int Decode(BitReader& in) const;
  uint8_t* Step(BitReader& in, uint8_t* out, uint8_t* end) const;
  static bool Roomy(const BitReader& in, const uint8_t* out, const uint8_t* end);
  bool SlowStep(BitReader& in, uint8_t*& out, uint8_t* end) const;
  bool Finish(BitReader in, uint8_t* out, uint8_t* end) const;
  bool Pair(BitReader a, uint8_t* outA, uint8_t* endA, BitReader b, uint8_t* outB,
            uint8_t* endB) const;

  uint8_t tree_[2 * kImageTreeMaxWords];
  int treeBytes_ = 0;
  Entry table_[1 << kLookupBits];
  Op ops_[1 << kLookupBits];
};

// The loaded code of a tree, or nullptr when it cannot be loaded. The codes of the last few
// trees are kept, as the same maps are shown again and again; the result is valid until the
// next call.
const ImageCode* ImageCodeFor(std::span<const uint8_t> tree);
