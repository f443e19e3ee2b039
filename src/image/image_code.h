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

  // Decodes count planes (1 to kImagePlanes) of kImagePlaneSize bytes at once, their steps in
  // turns: packed[i], a plane record's bits inside file, into outs[i]. False when a bit stream
  // ends before its plane is full or a walk leaves the tree; the planes then hold partial data.
  bool DecodePlanes(std::span<const uint8_t> file, const std::span<const uint8_t>* packed,
                    uint8_t* const* outs, int count) const;

 private:
  static constexpr int kLookupBits = 14;

  enum class Kind : uint8_t { Leaf, Deeper, Bad };
  struct Entry {
    uint16_t value;  // Leaf: the symbol; Deeper: the byte offset of the node reached
    uint8_t bits;    // bits the entry takes from the stream
    Kind kind;
  };

  // A symbol whose code fits the table's bits.
  struct Leaf {
    uint16_t code;
    uint8_t bits;
    uint8_t symbol;
  };
  struct Leaves;

  class BitReader;
  struct Lane;

  int16_t Word(int offset) const;
  bool IsLeaf(int offset) const;
  int Branch(int offset, int bit) const;
  void Fill(int offset, uint32_t prefix, int depth, Leaves* leaves);
  void FillRange(uint32_t prefix, int depth, Entry e);
  void MakeOps(const Leaves& leaves);
  void Literals(const Leaves& literals, uint32_t prefix, int depth, uint32_t bytes, int count);
  void SetOps(uint32_t prefix, int depth, uint32_t bytes, int count);
  int Decode(BitReader& in) const;
  uint8_t* Step(BitReader& in, uint8_t* out, uint8_t* end) const;
  bool Finish(BitReader in, uint8_t* out, uint8_t* end) const;
  bool SlowStep(const uint8_t* base, Lane& lane) const;
  bool Settle(const uint8_t* base, Lane& lane, bool* done) const;
  static int64_t Groups(const Lane& lane);
  template <bool kCount>
  void FastStep(Lane& lane) const;
  bool Unstall(const uint8_t* base, Lane& lane, bool* walked) const;
  template <bool kAhead, typename... Lanes>
  bool Run(const uint8_t* base, Lanes&... lanes) const;

  uint8_t tree_[2 * kImageTreeMaxWords];
  int treeBytes_ = 0;
  Entry table_[1 << kLookupBits];
  // What an op puts: count bytes, literals from the low byte of bytes up, or a run of the byte
  // that fills all four; count 0 sends the decoder to the symbol table.
  struct OpOut {
    uint32_t bytes;
    uint32_t count;
  };
  // The op table in two: the bits an op takes, alone, are small enough to stay in the cache, as
  // each step waits for them.
  uint8_t opBits_[1 << kLookupBits];
  OpOut opOut_[1 << kLookupBits];
};

// The loaded code of a tree, or nullptr when it cannot be loaded. The codes of the last few
// trees are kept, as the same maps are shown again and again; the result is valid until the
// next call.
const ImageCode* ImageCodeFor(std::span<const uint8_t> tree);
