#include "image/image_code.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

// Bits are taken from each byte most significant first; the reader keeps them left-aligned in
// a 64-bit word. Past the end it supplies zero bits but does not count them as available.
class ImageCode::BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> data)
      : start_(data.data()), p_(start_), end_(p_ + data.size()) {}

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
  int Have() const { return have_; }
  // Bits taken since the start.
  uint64_t Used() const { return static_cast<uint64_t>(p_ - start_) * 8 - have_; }
  void Skip(int n) {
    bits_ <<= n;
    have_ -= n;
  }

 private:
  const uint8_t* start_;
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

// The leaves a walk of the table's bits meets, in tree order. A tree has room for fewer, but
// one whose branches share nodes reaches some by more than one code: codes past the list have
// no op and are decoded by the symbol table.
struct ImageCode::Leaves {
  Leaf leaf[kImageTreeMaxWords];
  int count = 0;
  bool dropped = false;  // a leaf found no room
};

bool ImageCode::Load(std::span<const uint8_t> tree) {
  treeBytes_ = static_cast<int>(std::min(tree.size(), sizeof tree_));
  std::copy_n(tree.begin(), treeBytes_, tree_);
  if (treeBytes_ < 2 || IsLeaf(0)) return false;
  Leaves leaves;
  Fill(0, 0, 0, &leaves);
  MakeOps(leaves);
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

namespace {

// Fills n values from at on, n a power of two, in 16-byte stores where it can: tables are filled
// in ranges of every size, and most of their entries lie in large ones.
template <typename T>
void FillRangeOf(T* at, uint32_t n, T value) {
  static_assert(16 % sizeof(T) == 0 && std::is_trivially_copyable_v<T>);
  constexpr uint32_t kPerBlock = 16 / sizeof(T);
  if (n == 1) {
    *at = value;
    return;
  }
  if (n < kPerBlock) {
    std::fill_n(at, n, value);
    return;
  }
  uint8_t block[16];
  for (uint32_t i = 0; i < kPerBlock; ++i) std::memcpy(block + i * sizeof(T), &value, sizeof(T));
  for (uint32_t i = 0; i < n; i += kPerBlock) std::memcpy(at + i, block, 16);
}

}  // namespace

void ImageCode::FillRange(uint32_t prefix, int depth, Entry e) {
  int spare = kLookupBits - depth;
  FillRangeOf(table_ + (prefix << spare), 1u << spare, e);
}

// Walks every path of up to kLookupBits bits from the inner node at offset, reached by prefix.
void ImageCode::Fill(int offset, uint32_t prefix, int depth, Leaves* leaves) {
  if (depth == kLookupBits) {
    table_[prefix] = {static_cast<uint16_t>(offset), kLookupBits, Kind::Deeper};
    return;
  }
  for (int bit = 0; bit < 2; ++bit) {
    uint32_t p = prefix << 1 | bit;
    auto bits = static_cast<uint8_t>(depth + 1);
    int next = Branch(offset, bit);
    if (next < 0) {
      FillRange(p, bits, {0, bits, Kind::Bad});
    } else if (IsLeaf(next)) {
      FillRange(p, bits, {tree_[next], bits, Kind::Leaf});
      if (leaves->count < kImageTreeMaxWords) {
        leaves->leaf[leaves->count++] = {static_cast<uint16_t>(p), bits, tree_[next]};
      } else {
        leaves->dropped = true;
      }
    } else {
      Fill(next, p, bits, leaves);
    }
  }
}

// The ops of the codes from prefix on, of depth bits.
inline void ImageCode::SetOps(uint32_t prefix, int depth, uint32_t bytes, int count) {
  int spare = kLookupBits - depth;
  uint32_t from = prefix << spare;
  uint32_t size = 1u << spare;
  FillRangeOf(opBits_ + from, size, static_cast<uint8_t>(depth));
  FillRangeOf(opOut_ + from, size, OpOut{bytes, static_cast<uint32_t>(count)});
}

// A literal's op, of count literals so far, and after it those with one more literal whose code
// still fits the table's bits (literals is sorted by length).
void ImageCode::Literals(const Leaves& literals, uint32_t prefix, int depth, uint32_t bytes,
                         int count) {
  constexpr int kMaxLiterals = 4;
  SetOps(prefix, depth, bytes, count);
  if (count == kMaxLiterals) return;
  for (int i = 0; i < literals.count && depth + literals.leaf[i].bits <= kLookupBits; ++i) {
    const Leaf& next = literals.leaf[i];
    uint32_t nextPrefix = prefix << next.bits | next.code;
    int nextDepth = depth + next.bits;
    uint32_t nextBytes = bytes | uint32_t{next.symbol} << 8 * count;
    if (count + 1 < kMaxLiterals && nextDepth + literals.leaf[0].bits <= kLookupBits) {
      Literals(literals, nextPrefix, nextDepth, nextBytes, count + 1);
    } else {
      SetOps(nextPrefix, nextDepth, nextBytes, count + 1);
    }
  }
}

// Literals whose codes lie one after another inside the table's bits make one step, as do a
// run symbol and its length. The codes are taken shortest first, so that each list of codes
// that could follow ends at the first that does not fit; a longer op overwrites the part of a
// shorter one's range that its codes fill.
void ImageCode::MakeOps(const Leaves& leaves) {
  // Every code of the table's bits lies in the range of a leaf, a Bad or a Deeper entry: the
  // ranges of all but the listed literals are made slow, those of literals and of runs with
  // their lengths are then filled in.
  for (uint32_t i = 0; i < 1u << kLookupBits;) {
    const Entry& e = table_[i];
    uint32_t size = 1u << (kLookupBits - e.bits);
    if (e.kind != Kind::Leaf || IsRunSymbol(e.value) || leaves.dropped) {
      FillRangeOf(opBits_ + i, size, uint8_t{0});
      FillRangeOf(opOut_ + i, size, OpOut{0, 0});
    }
    i += size;
  }
  // Counting sort by length, stable.
  int start[kLookupBits + 2] = {};
  for (int i = 0; i < leaves.count; ++i) ++start[leaves.leaf[i].bits + 1];
  for (int bits = 1; bits <= kLookupBits + 1; ++bits) start[bits] += start[bits - 1];
  Leaves byLength, literals;
  byLength.count = leaves.count;
  for (int i = 0; i < leaves.count; ++i)
    byLength.leaf[start[leaves.leaf[i].bits]++] = leaves.leaf[i];
  for (int i = 0; i < byLength.count; ++i) {
    if (!IsRunSymbol(byLength.leaf[i].symbol)) literals.leaf[literals.count++] = byLength.leaf[i];
  }
  for (int i = 0; i < byLength.count; ++i) {
    const Leaf& first = byLength.leaf[i];
    if (!IsRunSymbol(first.symbol)) {
      Literals(literals, first.code, first.bits, first.symbol, 1);
      continue;
    }
    for (int j = 0; j < byLength.count && first.bits + byLength.leaf[j].bits <= kLookupBits; ++j) {
      const Leaf& length = byLength.leaf[j];
      SetOps(first.code << length.bits | length.code, first.bits + length.bits,
             first.symbol * 0x01010101u, length.symbol + 1);
    }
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

// The bits of a record from the bit offset pos on, 57 at least, with a 1 after the last one
// used: four steps take at most 4 * kLookupBits bits, and the 1 is then as many places up.
inline uint64_t Window(const uint8_t* base, uint64_t pos) {
  uint64_t v;
  std::memcpy(&v, base + (pos >> 3), 8);
  return __builtin_bswap64(v) << (pos & 7) | 1;
}

// Room for the last groups of a plane, whose stores may run up to an op's 256 bytes past it.
constexpr int kTailSize = 8 * kImageMaxRun;

}  // namespace

// A plane being decoded. Groups of four steps by the op table go on while the plane's next
// group can neither read past its record nor write past the buffer it writes to; the last
// 4 * kImageMaxRun bytes of a plane go to a tail buffer first and are copied to the plane at
// its end.
struct ImageCode::Lane {
  uint64_t pos;       // bit offset of the next code from the file's start
  uint8_t* out;       // where output goes on
  uint64_t bits = 0;  // during a group: the window from pos on
  uint64_t hi = 0;    // with lo, the 128 bits of the stream from the bit offset at on
  uint64_t lo = 0;
  uint64_t at = 0;
  int64_t last;        // groups start only at bit offsets up to this
  uint8_t* stop;       // ... and while out is below this
  uint8_t* end;        // the end of the plane in the buffer written
  uint64_t recordEnd;  // bit offset where the record ends
  uint8_t* plane;      // once the tail is used: where its bytes go in the plane
  uint8_t* tail;

  // The 64 bits from pos on, out of the 128 read by the last Fetch; a group, or a run whose
  // length code did not fit its op, takes at most 4 * kLookupBits bits, so they lie inside
  // those read at the start of the group before.
  uint64_t Ahead() const {
    uint64_t k = pos - at;
    return hi << k | lo >> 1 >> (63 - k);
  }
  // A reader of the lane's record from its bit offset on.
  BitReader Reader(const uint8_t* base) const {
    uint64_t at = pos >> 3;
    BitReader in({base + at, static_cast<size_t>((recordEnd >> 3) - at)});
    in.Refill();
    in.Skip(static_cast<int>(pos & 7));
    return in;
  }
  // Reads the stream's 128 bits from the byte of pos on.
  void Fetch(const uint8_t* base) {
    uint64_t w[2];
    std::memcpy(w, base + (pos >> 3), 16);
    hi = __builtin_bswap64(w[0]);
    lo = __builtin_bswap64(w[1]);
    at = pos & ~uint64_t{7};
  }
};

// The lane's next step by the symbol table, at its bit offset.
bool ImageCode::SlowStep(const uint8_t* base, Lane& lane) const {
  BitReader in = lane.Reader(base);
  lane.out = Step(in, lane.out, lane.end);
  lane.pos = (lane.pos & ~uint64_t{7}) + in.Used();
  return lane.out != nullptr;
}

// How many groups of four steps the lane can take before its next one could read past its
// record or write past its buffer: a group takes at most 4 * kLookupBits bits and moves output
// on by at most 4 * kImageMaxRun bytes.
inline int64_t ImageCode::Groups(const Lane& lane) {
  int64_t bits = lane.last - static_cast<int64_t>(lane.pos);
  int64_t room = lane.stop - lane.out;
  if (bits < 0 || room <= 0) return 0;
  return std::min(bits / (4 * kLookupBits) + 1, (room - 1) / (4 * kImageMaxRun) + 1);
}

// One step by the op table, counting the lane's bit offset when kCount; a step the table does
// not hold takes no bits and puts nothing.
template <bool kCount>
[[gnu::always_inline]] inline void ImageCode::FastStep(Lane& lane) const {
  uint32_t i = lane.bits >> (64 - kLookupBits);
  lane.bits <<= opBits_[i];
  if constexpr (kCount) lane.pos += opBits_[i];
  lane.out = Put(lane.out, opOut_[i].bytes, opOut_[i].count);
}

// The step of a lane whose next op the table does not hold: a run whose length code did not fit
// the op's bits, else step by step by the symbol table (walked). False when the stream cannot
// be decoded.
[[gnu::always_inline]] inline bool ImageCode::Unstall(const uint8_t* base, Lane& lane,
                                                      bool* walked) const {
  constexpr int kShift = 64 - kLookupBits;
  if (opOut_[lane.bits >> kShift].count != 0) return true;
  const Entry& e = table_[lane.bits >> kShift];
  if (e.kind == Kind::Leaf && IsRunSymbol(e.value)) {
    const Entry& n = table_[lane.bits << e.bits >> kShift];
    if (n.kind == Kind::Leaf) {
      lane.out = Put(lane.out, e.value * 0x01010101u, n.value + 1);
      lane.pos += e.bits + n.bits;
      return true;
    }
  }
  Lane slow = lane;  // a copy, so that the lane itself stays in registers
  bool ok = SlowStep(base, slow);
  lane = slow;
  *walked = true;
  return ok;
}

// Steps of the lanes in turns, four each after one window each, until a lane's next group
// could read past its record or write past its buffer. A lane whose next op is not in the op
// table stands still (its op takes no bits and puts nothing) until the group is done; before
// the next group it takes that step by the symbol table: a run whose length code did not fit
// the op's bits at once, else step by step. False when the stream cannot be decoded.
//
// Windows are read at each lane's bit offset, which the 1 after the window's last bit gives
// once the steps are done; or, kAhead, where the time is that of each lane's chain of steps
// (one or two lanes), cut from 128 bits read at the start of the group before, so that no read
// waits between one group's steps and the next's, the steps counting the offset as they go.
template <bool kAhead, typename... Lanes>
[[gnu::always_inline]] inline bool ImageCode::Run(const uint8_t* base, Lanes&... lane) const {
  static_assert(4 * kLookupBits <= 56, "four steps must fit one window");
  constexpr int kShift = 64 - kLookupBits;
  for (;;) {
    int64_t groups = std::min({Groups(lane)...});
    if (groups == 0) return true;
    if constexpr (kAhead) (lane.Fetch(base), ...);
    bool walked = false;
    for (; groups > 0 && !walked; --groups) {
      if constexpr (kAhead) {
        ((lane.bits = lane.Ahead()), ...);
        (lane.Fetch(base), ...);
      } else {
        ((lane.bits = Window(base, lane.pos)), ...);
      }
      if ((... | (opOut_[lane.bits >> kShift].count == 0))) {
        bool ok = true;
        ((ok &= Unstall(base, lane, &walked)), ...);
        if (!ok) return false;
        continue;
      }
#pragma GCC unroll 4
      for (int steps = 0; steps < 4; ++steps) {
        (FastStep<kAhead>(lane), ...);
      }
      if constexpr (!kAhead) ((lane.pos += __builtin_ctzll(lane.bits)), ...);
    }
  }
}

// What Run left for a lane: a plane that is full (done), a tail to begin, or the end of the
// record to decode step by step. False when the stream cannot be decoded.
bool ImageCode::Settle(const uint8_t* base, Lane& lane, bool* done) const {
  if (static_cast<int64_t>(lane.pos) > lane.last && lane.out < lane.end) {
    if (!Finish(lane.Reader(base), lane.out, lane.end)) return false;
    lane.out = lane.end;
  }
  if (lane.out >= lane.end) {
    if (lane.plane) std::memcpy(lane.plane, lane.tail, lane.end - lane.tail);
    *done = true;
  } else if (lane.out >= lane.stop) {
    lane.plane = lane.out;
    lane.end = lane.tail + (lane.end - lane.out);
    lane.out = lane.tail;
    lane.stop = lane.end;
  }
  return true;
}

// Decodes the rest of a plane step by step.
bool ImageCode::Finish(BitReader in, uint8_t* out, uint8_t* const end) const {
  while (out < end) {
    out = Step(in, out, end);
    if (!out) return false;
  }
  return true;
}

// The planes' lanes go in turns, as many as are left: four independent chains of table lookups
// overlap. Each lane is a local of its own while it runs, so that its state stays in registers.
bool ImageCode::DecodePlanes(std::span<const uint8_t> file, const std::span<const uint8_t>* packed,
                             uint8_t* const* outs, int count) const {
  const uint8_t* base = file.data();
  const int64_t loadable = (static_cast<int64_t>(file.size()) - 16) * 8;
  uint8_t tails[kImagePlanes][kTailSize];
  Lane lanes[kImagePlanes];
  for (int i = 0; i < count; ++i) {
    uint64_t start = static_cast<uint64_t>(packed[i].data() - base) * 8;
    uint64_t recordEnd = start + packed[i].size() * 8;
    lanes[i] = {.pos = start,
                .out = outs[i],
                .last = std::min(static_cast<int64_t>(recordEnd) - 4 * kLookupBits, loadable),
                .stop = outs[i] + kImagePlaneSize - 4 * kImageMaxRun,
                .end = outs[i] + kImagePlaneSize,
                .recordEnd = recordEnd,
                .plane = nullptr,
                .tail = tails[i]};
  }
  int n = count;
  for (;;) {
    for (int i = 0; i < n;) {
      bool done = false;
      if (!Settle(base, lanes[i], &done)) return false;
      if (done) {
        lanes[i] = lanes[--n];
      } else {
        ++i;
      }
    }
    bool ok = true;
    if (n == 4) {
      Lane a = lanes[0], b = lanes[1], c = lanes[2], d = lanes[3];
      ok = Run<false>(base, a, b, c, d);
      lanes[0] = a, lanes[1] = b, lanes[2] = c, lanes[3] = d;
    } else if (n == 3) {
      Lane a = lanes[0], b = lanes[1], c = lanes[2];
      ok = Run<false>(base, a, b, c);
      lanes[0] = a, lanes[1] = b, lanes[2] = c;
    } else if (n == 2) {
      Lane a = lanes[0], b = lanes[1];
      ok = Run<true>(base, a, b);
      lanes[0] = a, lanes[1] = b;
    } else if (n == 1) {
      Lane a = lanes[0];
      ok = Run<true>(base, a);
      lanes[0] = a;
    } else {
      return true;
    }
    if (!ok) return false;
  }
}
