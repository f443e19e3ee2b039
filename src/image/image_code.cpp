#include "image/image_code.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Bits are taken from each byte most significant first; the reader keeps them left-aligned in
// a 64-bit word. Past the end it supplies zero bits but does not count them as available.
class ImageCode::BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data) : p_(data.data()), end_(p_ + data.size()) {}

  void Refill() {
    if (end_ - p_ >= 8) {
      uint64_t v;
      std::memcpy(&v, p_, 8);
      bits_ |= __builtin_bswap64(v) >> have_;
      int bytes = (63 - have_) >> 3;
      p_ += bytes;
      have_ += bytes * 8;
      return;
    }
    while (have_ <= 56 && p_ < end_) {
      bits_ |= static_cast<uint64_t>(*p_++) << (56 - have_);
      have_ += 8;
    }
  }
  uint32_t Peek(int n) const { return static_cast<uint32_t>(bits_ >> (64 - n)); }
  // Whether a refill now leaves at least 56 bits.
  bool Ample() const { return end_ - p_ >= 8; }
  ptrdiff_t Left() const { return end_ - p_; }
  int Have() const { return have_; }
  void Skip(int n) {
    bits_ <<= n;
    have_ -= n;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  uint64_t bits_ = 0;
  int have_ = 0;
};

int16_t ImageCode::Word(int offset) const {
  return static_cast<int16_t>(tree_[offset] | tree_[offset + 1] << 8);
}

bool ImageCode::IsLeaf(int offset) const {
  return static_cast<int8_t>(tree_[offset + 1]) >= kImageLeafMin;
}

// The node a bit leads to, or -1 when the branch leaves the tree or does not move forward (a
// walk that cannot end). Distances count bytes, so a node may sit at an odd offset.
int ImageCode::Branch(int offset, int bit) const {
  int next = bit ? offset + 2 : offset + 2 + Word(offset);
  return next > offset && next + 2 <= treeBytes_ ? next : -1;
}

bool ImageCode::Load(std::span<const uint8_t> tree) {
  treeBytes_ = static_cast<int>(std::min(tree.size(), sizeof tree_));
  std::copy_n(tree.begin(), treeBytes_, tree_);
  if (treeBytes_ < 2 || IsLeaf(0)) return false;
  Fill(0, 0, 0);
  MakeOps();
  return true;
}

bool ImageCode::Holds(std::span<const uint8_t> tree) const {
  return tree.size() == static_cast<size_t>(treeBytes_) &&
         std::equal(tree.begin(), tree.end(), tree_);
}

const ImageCode* ImageCodeFor(std::span<const uint8_t> tree) {
  constexpr int kKept = 4;
  static ImageCode codes[kKept];
  static bool loaded[kKept];
  static int next = 0;
  for (int i = 0; i < kKept; ++i) {
    if (loaded[i] && codes[i].Holds(tree)) return &codes[i];
  }
  int slot = next;
  next = (next + 1) % kKept;
  loaded[slot] = codes[slot].Load(tree);
  return loaded[slot] ? &codes[slot] : nullptr;
}

void ImageCode::FillRange(uint32_t prefix, int depth, Entry e) {
  int spare = kLookupBits - depth;
  std::fill_n(table_ + (prefix << spare), 1u << spare, e);
}

// Walks every path of up to kLookupBits bits from the inner node at offset, reached by prefix.
void ImageCode::Fill(int offset, uint32_t prefix, int depth) {
  if (depth == kLookupBits) {
    table_[prefix] = {static_cast<uint16_t>(offset), kLookupBits, Kind::Deeper};
    return;
  }
  for (int bit = 0; bit < 2; ++bit) {
    uint32_t p = prefix << 1 | bit;
    int next = Branch(offset, bit);
    if (next < 0) {
      FillRange(p, depth + 1, {0, static_cast<uint8_t>(depth + 1), Kind::Bad});
    } else if (IsLeaf(next)) {
      FillRange(p, depth + 1, {tree_[next], static_cast<uint8_t>(depth + 1), Kind::Leaf});
    } else {
      Fill(next, p, depth + 1);
    }
  }
}

// Literals whose codes lie one after another inside the table's bits make one step, as do a
// run symbol and its length.
void ImageCode::MakeOps() {
  constexpr uint32_t kMask = (1u << kLookupBits) - 1;
  constexpr int kMaxLiterals = 4;
  for (uint32_t i = 0; i <= kMask; ++i) {
    const Entry& e = table_[i];
    Op op{0, 0, 0};
    if (e.kind == Kind::Leaf && !IsRunSymbol(e.value)) {
      op = {e.value, 1, e.bits};
      while (op.count < kMaxLiterals) {
        const Entry& n = table_[(i << op.bits) & kMask];
        if (n.kind != Kind::Leaf || IsRunSymbol(n.value) || op.bits + n.bits > kLookupBits) break;
        op.bytes |= uint32_t{n.value} << 8 * op.count;
        op.bits = static_cast<uint8_t>(op.bits + n.bits);
        ++op.count;
      }
    } else if (e.kind == Kind::Leaf && e.bits < kLookupBits) {
      const Entry& n = table_[(i << e.bits) & kMask];
      if (n.kind == Kind::Leaf && e.bits + n.bits <= kLookupBits) {
        op = {e.value * 0x01010101u, static_cast<uint16_t>(n.value + 1),
              static_cast<uint8_t>(e.bits + n.bits)};
      }
    }
    ops_[i] = op;
  }
}

// The next symbol, or -1 when the stream ends inside its code or its walk leaves the tree.
inline int ImageCode::Decode(BitReader& in) const {
  in.Refill();
  const Entry& e = table_[in.Peek(kLookupBits)];
  if (e.bits > in.Have() || e.kind == Kind::Bad) return -1;
  in.Skip(e.bits);
  if (e.kind == Kind::Leaf) return e.value;
  // Codes longer than the table: one bit at a time. Each step moves forward inside the tree,
  // so the walk ends.
  int offset = e.value;
  for (;;) {
    if (in.Have() == 0) {
      in.Refill();
      if (in.Have() == 0) return -1;
    }
    offset = Branch(offset, in.Peek(1));
    in.Skip(1);
    if (offset < 0) return -1;
    if (IsLeaf(offset)) return tree_[offset];
  }
}

// One symbol, with a run's length, by the symbol table; a run is cut at the end of the plane.
// Returns where output goes on, or nullptr for a stream that cannot be decoded.
uint8_t* ImageCode::Step(BitReader& in, uint8_t* out, uint8_t* end) const {
  int symbol = Decode(in);
  if (symbol < 0) return nullptr;
  if (!IsRunSymbol(symbol)) {
    *out = static_cast<uint8_t>(symbol);
    return out + 1;
  }
  int n = Decode(in);
  if (n < 0) return nullptr;
  ptrdiff_t count = std::min<ptrdiff_t>(n + 1, end - out);
  std::memset(out, symbol, count);
  return out + count;
}

namespace {

// The op's bytes from out on, in 16-byte stores that may run up to 15 bytes past them; returns
// the end of its bytes.
inline uint8_t* Put(uint8_t* out, uint32_t bytes, int count) {
  static_assert(std::endian::native == std::endian::little, "literals are stored low byte first");
  using Block = uint32_t __attribute__((vector_size(16)));
  const Block pattern = {bytes, bytes, bytes, bytes};
  uint8_t* const stop = out + count;
  do {
    std::memcpy(out, &pattern, 16);
    out += 16;
  } while (out < stop);
  return stop;
}

}  // namespace

// Where four of the longest runs fit and the input has 8 bytes left, four steps after a refill
// need no check but their ops' own.
inline bool ImageCode::Roomy(const BitReader& in, const uint8_t* out, const uint8_t* end) {
  return end - out >= 4 * kImageMaxRun && in.Ample();
}

// One step by the symbol table. The reader goes to Step as a copy, so that it can stay in
// registers in the callers.
inline bool ImageCode::SlowStep(BitReader& in, uint8_t*& out, uint8_t* end) const {
  BitReader slow = in;
  out = Step(slow, out, end);
  in = slow;
  return out != nullptr;
}

// Decodes the rest of a plane.
bool ImageCode::Finish(BitReader in, uint8_t* out, uint8_t* const end) const {
  static_assert(4 * kLookupBits <= 56, "four steps must fit the bits of one refill");
  while (out < end) {
    // Steps by the op table go in groups of four, one refill each: four steps take at most
    // 4 * kLookupBits bits, fewer than a refill leaves while 8 bytes remain. An op's stores may
    // run ahead of its count while the longest run fits: the bytes after it are written again
    // by what follows.
    if (Roomy(in, out, end)) {
      in.Refill();
      int steps = 0;
#pragma GCC unroll 4
      for (; steps < 4; ++steps) {
        const Op& op = ops_[in.Peek(kLookupBits)];
        if (op.count == 0) break;
        in.Skip(op.bits);
        out = Put(out, op.bytes, op.count);
      }
      if (steps == 4) continue;
    } else if (end - out >= kImageMaxRun) {
      in.Refill();
      int steps = 0;
      for (; steps < 4; ++steps) {
        const Op& op = ops_[in.Peek(kLookupBits)];
        if (op.count == 0 || op.bits > in.Have() || end - out < kImageMaxRun) break;
        in.Skip(op.bits);
        out = Put(out, op.bytes, op.count);
      }
      // A run may have filled the plane before the fourth step: the plane's decode ends there,
      // and the bits after it are padding.
      if (steps == 4 || out == end) continue;
    }
    if (!SlowStep(in, out, end)) return false;
  }
  return true;
}

bool ImageCode::DecodePlane(std::span<const uint8_t> packed, uint8_t* out) const {
  return Finish(BitReader(packed), out, out + kImagePlaneSize);
}

// Two planes' steps in turns, so that each one's chain of table lookups runs while the other's
// waits.
bool ImageCode::Pair(BitReader a, uint8_t* outA, uint8_t* const endA, BitReader b, uint8_t* outB,
                     uint8_t* const endB) const {
  while (Roomy(a, outA, endA) && Roomy(b, outB, endB)) {
    a.Refill();
    b.Refill();
    int steps = 0;
#pragma GCC unroll 4
    for (; steps < 4; ++steps) {
      const Op& x = ops_[a.Peek(kLookupBits)];
      const Op& y = ops_[b.Peek(kLookupBits)];
      if (x.count == 0 || y.count == 0) break;
      a.Skip(x.bits);
      b.Skip(y.bits);
      outA = Put(outA, x.bytes, x.count);
      outB = Put(outB, y.bytes, y.count);
    }
    if (steps == 4) continue;
    if (ops_[a.Peek(kLookupBits)].count == 0 && !SlowStep(a, outA, endA)) return false;
    if (ops_[b.Peek(kLookupBits)].count == 0 && !SlowStep(b, outB, endB)) return false;
  }
  return Finish(a, outA, endA) && Finish(b, outB, endB);
}

// Four planes in turns: four independent chains of table lookups overlap. Each reader is its own
// local so that the planes' states stay in registers. A plane whose next op is not in the table
// stands still (its op takes no bits and puts nothing) until the group of four steps is done,
// then takes its slow step on a copy. Once a plane's input runs low, the planes go on in pairs,
// the two with the most input left together.
bool ImageCode::DecodePlanes(std::span<const uint8_t> const (&packed)[kImagePlanes],
                             uint8_t* const (&outs)[kImagePlanes]) const {
  BitReader a(packed[0]), b(packed[1]), c(packed[2]), d(packed[3]);
  uint8_t *outA = outs[0], *outB = outs[1], *outC = outs[2], *outD = outs[3];
  uint8_t* const endA = outA + kImagePlaneSize;
  uint8_t* const endB = outB + kImagePlaneSize;
  uint8_t* const endC = outC + kImagePlaneSize;
  uint8_t* const endD = outD + kImagePlaneSize;
  while (Roomy(a, outA, endA) && Roomy(b, outB, endB) && Roomy(c, outC, endC) &&
         Roomy(d, outD, endD)) {
    a.Refill();
    b.Refill();
    c.Refill();
    d.Refill();
#pragma GCC unroll 4
    for (int steps = 0; steps < 4; ++steps) {
      const Op& w = ops_[a.Peek(kLookupBits)];
      const Op& x = ops_[b.Peek(kLookupBits)];
      const Op& y = ops_[c.Peek(kLookupBits)];
      const Op& z = ops_[d.Peek(kLookupBits)];
      a.Skip(w.bits);
      b.Skip(x.bits);
      c.Skip(y.bits);
      d.Skip(z.bits);
      outA = Put(outA, w.bytes, w.count);
      outB = Put(outB, x.bytes, x.count);
      outC = Put(outC, y.bytes, y.count);
      outD = Put(outD, z.bytes, z.count);
    }
    if (ops_[a.Peek(kLookupBits)].count == 0 && !SlowStep(a, outA, endA)) return false;
    if (ops_[b.Peek(kLookupBits)].count == 0 && !SlowStep(b, outB, endB)) return false;
    if (ops_[c.Peek(kLookupBits)].count == 0 && !SlowStep(c, outC, endC)) return false;
    if (ops_[d.Peek(kLookupBits)].count == 0 && !SlowStep(d, outD, endD)) return false;
  }
  const BitReader in[] = {a, b, c, d};
  uint8_t* const out[] = {outA, outB, outC, outD};
  uint8_t* const end[] = {endA, endB, endC, endD};
  int k[] = {0, 1, 2, 3};
  std::sort(k, k + 4, [&](int i, int j) { return in[i].Left() > in[j].Left(); });
  return Pair(in[k[0]], out[k[0]], end[k[0]], in[k[1]], out[k[1]], end[k[1]]) &&
         Pair(in[k[2]], out[k[2]], end[k[2]], in[k[3]], out[k[3]], end[k[3]]);
}
