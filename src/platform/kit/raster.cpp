/*
 * Fills and copies spans of bits within one row of a plane. FillBits and BlitBits choose the
 * operation once per call and enter a template built for it, so the inner loops need not test the
 * op. A span is split into a masked left byte, whole bytes handled eight at a time where possible,
 * and a masked right byte.
 */
#include "platform/kit/raster.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

enum { kReplace, kOr, kXor, kAnd };

template <int Op, typename T>
inline T Apply(T dst, T src) {
  if constexpr (Op == kReplace) {
    return src;
  } else if constexpr (Op == kOr) {
    return dst | src;
  } else if constexpr (Op == kXor) {
    return dst ^ src;
  } else {
    return dst & src;
  }
}

// Only bits set in the mask take the combined value; the others keep what dst held, which protects
// pixels beside the span.
template <int Op>
inline void Merge(uint8_t* dst, uint8_t src, uint8_t mask) {
  *dst = static_cast<uint8_t>((*dst & ~mask) | (Apply<Op>(*dst, src) & mask));
}

inline uint64_t Load64(const uint8_t* p) {
  // Going through memcpy allows addresses that are not aligned to 8 bytes.
  uint64_t v;
  memcpy(&v, p, 8);
  return v;
}

inline void Store64(uint8_t* p, uint64_t v) {
  memcpy(p, &v, 8);
}

// Eight bytes as one number, the first byte most significant, so that shifts move bits across
// byte boundaries the way pixels move.
inline uint64_t LoadBig64(const uint8_t* p) {
  uint64_t v = Load64(p);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

inline void StoreBig64(uint8_t* p, uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  Store64(p, v);
}

template <int Op>
void FillBytes(uint8_t* p, size_t n, uint8_t v) {
  if constexpr (Op == kReplace) {
    memset(p, v, n);
  } else {
    // Repeats v in all eight bytes, so 0xA5 becomes 0xA5A5A5A5A5A5A5A5 and byte order does not
    // matter.
    const uint64_t w = 0x0101010101010101ull * v;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) Store64(p + i, Apply<Op>(Load64(p + i), w));
    for (; i < n; ++i) p[i] = Apply<Op>(p[i], v);
  }
}

template <int Op>
void FillRow(uint8_t* row, int x0, int x1, uint8_t v) {
  int j0 = x0 >> 3;
  int j1 = x1 >> 3;
  // For x0 = 3 and x1 = 12, left is 0x1F (bits 3-7 of byte 0) and right is 0xF8 (bits 8-12, in
  // byte 1).
  uint8_t left = 0xFF >> (x0 & 7);
  uint8_t right = static_cast<uint8_t>(0xFF << (7 - (x1 & 7)));
  if (j0 == j1) {
    // The span starts and ends in the same byte, so both masks apply at once.
    Merge<Op>(row + j0, v, left & right);
    return;
  }
  Merge<Op>(row + j0, v, left);
  FillBytes<Op>(row + j0 + 1, j1 - j0 - 1, v);
  Merge<Op>(row + j1, v, right);
}

// The eight source bits starting at bit s, reading only bytes lo..hi (others count as 0).
inline uint8_t SourceByte(const uint8_t* src, int s, int lo, int hi) {
  // s can be negative at the left edge. Copying from bit 0 to bit 5 asks for s = -5, which gives
  // byte -1 and shift 3; that byte counts as 0, and src[0] >> 5 puts source bits 0-2 at bits 5-7.
  int b = s >> 3;
  int shift = s & 7;
  uint8_t a = (b >= lo && b <= hi) ? src[b] : 0;
  if (shift == 0) return a;
  uint8_t c = (b + 1 >= lo && b + 1 <= hi) ? src[b + 1] : 0;
  return static_cast<uint8_t>(a << shift | c >> (8 - shift));
}

// Whole destination bytes: dst[k] gets the eight bits at bit `shift` of src[k] on. Every byte
// read lies inside the source span, so no bounds checks are needed here.
template <int Op, bool Invert>
void BlitBytes(uint8_t* dst, const uint8_t* src, int shift, size_t n) {
  const uint8_t flip = Invert ? 0xFF : 0;
  const uint64_t flip64 = Invert ? ~0ull : 0;
  size_t i = 0;
  // Handled apart because the shifting loops read one byte beyond the current ones, which an
  // aligned copy may not have in its span.
  if (shift == 0) {
    if constexpr (Op == kReplace && !Invert) {
      memcpy(dst, src, n);
      return;
    }
    for (; i + 8 <= n; i += 8)
      Store64(dst + i, Apply<Op>(Load64(dst + i), Load64(src + i) ^ flip64));
    for (; i < n; ++i) dst[i] = Apply<Op>(dst[i], static_cast<uint8_t>(src[i] ^ flip));
    return;
  }
  for (; i + 8 <= n; i += 8) {
    // The shift empties the lowest bits of the word, and the top bits of the ninth byte fill them.
    uint64_t s = LoadBig64(src + i) << shift | src[i + 8] >> (8 - shift);
    StoreBig64(dst + i, Apply<Op>(LoadBig64(dst + i), s ^ flip64));
  }
  for (; i < n; ++i) {
    uint8_t s = static_cast<uint8_t>(src[i] << shift | src[i + 1] >> (8 - shift));
    dst[i] = Apply<Op>(dst[i], static_cast<uint8_t>(s ^ flip));
  }
}

template <int Op, bool Invert>
void BlitRow(uint8_t* row, int dstX, const uint8_t* src, int srcX, int n) {
  if (((dstX | srcX | n) & 7) == 0) {  // whole bytes: no edges, no shifting
    BlitBytes<Op, Invert>(row + (dstX >> 3), src + (srcX >> 3), 0, n >> 3);
    return;
  }
  const uint8_t flip = Invert ? 0xFF : 0;
  int last = dstX + n - 1;
  int j0 = dstX >> 3;
  int j1 = last >> 3;
  // Destination bit d takes source bit d + delta.
  int delta = srcX - dstX;
  int lo = srcX >> 3;
  int hi = (srcX + n - 1) >> 3;
  uint8_t left = 0xFF >> (dstX & 7);
  uint8_t right = static_cast<uint8_t>(0xFF << (7 - (last & 7)));
  if (j0 == j1) {
    Merge<Op>(row + j0, SourceByte(src, 8 * j0 + delta, lo, hi) ^ flip, left & right);
    return;
  }
  Merge<Op>(row + j0, SourceByte(src, 8 * j0 + delta, lo, hi) ^ flip, left);
  // The first whole destination byte starts after dstX, so s lies past srcX and cannot be
  // negative.
  int s = 8 * (j0 + 1) + delta;
  BlitBytes<Op, Invert>(row + j0 + 1, src + (s >> 3), s & 7, j1 - j0 - 1);
  Merge<Op>(row + j1, SourceByte(src, 8 * j1 + delta, lo, hi) ^ flip, right);
}

}  // namespace

void FillBits(uint8_t* row, int x0, int x1, uint8_t value, int op) {
  // An empty span must stop here: with x0 = 8 and x1 = 7 the count of middle bytes would be -2, a
  // huge number as size_t.
  if (x0 > x1) return;
  // Inverting the value up front leaves FillRow with just the four basic operations.
  if (op & 4) value = static_cast<uint8_t>(~value);
  switch (op & 3) {
    case kReplace:
      FillRow<kReplace>(row, x0, x1, value);
      break;
    case kOr:
      FillRow<kOr>(row, x0, x1, value);
      break;
    case kXor:
      FillRow<kXor>(row, x0, x1, value);
      break;
    default:
      FillRow<kAnd>(row, x0, x1, value);
      break;
  }
}

void BlitBits(uint8_t* row, int dstX, const uint8_t* src, int srcX, int n, int op) {
  if (n <= 0) return;
  // Unlike a fill's single value, the source differs from byte to byte, so inversion is passed
  // down as a template argument and applied as the bytes are read.
  bool invert = op & 4;
  switch (op & 3) {
    case kReplace:
      invert ? BlitRow<kReplace, true>(row, dstX, src, srcX, n)
             : BlitRow<kReplace, false>(row, dstX, src, srcX, n);
      break;
    case kOr:
      invert ? BlitRow<kOr, true>(row, dstX, src, srcX, n)
             : BlitRow<kOr, false>(row, dstX, src, srcX, n);
      break;
    case kXor:
      invert ? BlitRow<kXor, true>(row, dstX, src, srcX, n)
             : BlitRow<kXor, false>(row, dstX, src, srcX, n);
      break;
    default:
      invert ? BlitRow<kAnd, true>(row, dstX, src, srcX, n)
             : BlitRow<kAnd, false>(row, dstX, src, srcX, n);
      break;
  }
}
