#include "archive/lzd.h"

#include <cstddef>
#include <cstring>

#include "archive/lzw_codes.h"
#include "archive/zoo_message.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {

// A code that stands for this many characters or more overflows the decode stack, and
// decoding stops there.
constexpr int kStackSize = 2000;
constexpr size_t kFlushSize = 1019;
constexpr size_t kInputSize = 64 * 1024;
// Most members are small: the first read takes only this much.
constexpr size_t kFirstRead = 4 * 1024;
// Decoded bytes stay in a history window, so a code's string is copied from where it was
// written before instead of walking its predecessor chain one byte at a time. The window keeps
// at least the longest string and a pending flush when it slides.
constexpr size_t kHistorySize = 256 * 1024;
constexpr size_t kHistoryKeep = 64 * 1024;
constexpr int kChunk = 16;
// The history starts with the 256 byte values, so that a literal is copied like any string.
constexpr size_t kLiterals = 256 + kChunk;

// What a code stands for: `length` characters, a copy of which was written at output position
// `where` (modulo 2^32), and the code of the string without its last character. The first
// and last characters are kept apart from it.
struct Entry {
  uint32_t where;
  uint16_t length;
  uint16_t pred;
};

struct Tables {
  Entry entry[kDictSize];
  uint8_t suffix[kDictSize];
  uint8_t prefix[kDictSize];  // first character
  uint8_t input[kInputSize + 8];
  uint8_t history[kLiterals + kHistorySize + kStackSize + 2 * kChunk];
};

Tables* tables = nullptr;

struct Decoder {
  int handle;
  Tables* t;
  size_t inLen;   // valid bytes in t->input
  size_t bitPos;  // next unread bit of t->input
};

// Moves the unread input to the front and reads behind it until `need` bits from bitPos are
// there. False at the end of the file or on a read error (reported).
bool Refill(Decoder& d, size_t bitPos, int need) {
  size_t byte = bitPos >> 3;
  std::memmove(d.t->input, d.t->input + byte, d.inLen - byte);
  d.inLen -= byte;
  d.bitPos = bitPos & 7;
  while (d.inLen * 8 < d.bitPos + need) {
    int got = DosRead(d.handle, d.t->input + d.inLen, static_cast<unsigned>(kInputSize - d.inLen));
    if (got < 0) {
      ZooMessage('f', "I/O error in lzd:rd_dcode\n");
      return false;
    }
    if (got == 0) return false;
    d.inLen += static_cast<size_t>(got);
  }
  return true;
}

// The code of `bits` bits at bitPos, packed least significant bit first.
inline int rd_dcode(const uint8_t* input, size_t bitPos, int bits) {
  uint32_t word;
  std::memcpy(&word, input + (bitPos >> 3), sizeof word);
  return static_cast<int>((word >> (bitPos & 7)) & ((1u << bits) - 1));
}

// Copies a string that ends at or before dst. Whole chunks may run past its end, but no chunk
// reads a byte this copy has written.
inline void CopyString(uint8_t* dst, const uint8_t* src, int len) {
  for (int i = 0; i < len; i += kChunk) {
    uint8_t chunk[kChunk];
    std::memcpy(chunk, src + i, kChunk);
    std::memcpy(dst + i, chunk, kChunk);
  }
}

// Writes the string of a code that has left the history window, last character first.
void WalkChain(const Tables& t, int code, uint8_t* dst, int len) {
  int i = len - 1;
  while (code >= kFirstFree && i > 0) {
    dst[i--] = t.suffix[code];
    code = t.entry[code].pred;
  }
  dst[i] = static_cast<uint8_t>(code);
}

int16_t Decode(Decoder& d, MemberOutput& out) {
  Tables& t = *d.t;
  const uint8_t* input = t.input;
  size_t bitPos = 0;
  size_t inBits = d.inLen * 8;
  uint8_t* hist = t.history;
  size_t w = kLiterals;        // write index in hist
  size_t flushed = kLiterals;  // hist bytes before this index have gone to the output
  uint32_t at = 0;             // output position of hist[w]
  int bits = kMinBits;
  int limit = 1 << kMinBits;
  int freeCode = kFirstFree;
  // The first code of a stream, or the one after a clear code, adds no entry. Old code and
  // final character start fresh with every stream.
  bool fresh = true;
  int oldCode = 0;
  uint32_t oldAt = 0;
  int oldLen = 0;
  uint8_t finChar = 0;
  auto placeLiterals = [&]() {
    for (int c = 0; c < 256; ++c) t.entry[c].where = at - static_cast<uint32_t>(w) + c;
  };
  placeLiterals();

  auto nextCode = [&]() {
    if (bitPos + bits > inBits) {
      if (!Refill(d, bitPos, bits)) return -1;
      bitPos = d.bitPos;
      inBits = d.inLen * 8;
    }
    int code = rd_dcode(input, bitPos, bits);
    bitPos += bits;
    return code;
  };

  for (;;) {
    int code = nextCode();
    if (code < 0) return kLzdBadStream;
    if (code == kClearCode) {
      bits = kMinBits;
      limit = 1 << kMinBits;
      freeCode = kFirstFree;
      // The code after a clear is taken as a character even when it is 256 or 257.
      code = nextCode();
      if (code < 0) return kLzdBadStream;
      fresh = true;
    } else if (code == kEndCode) {
      break;
    }

    if (w > kLiterals + kHistorySize) {
      size_t shift = w - kHistoryKeep - kLiterals;
      std::memmove(hist + kLiterals, hist + kLiterals + shift, kHistoryKeep);
      w -= shift;
      flushed -= shift;
      placeLiterals();
      // Entries now outside the window are put at half the position range away, so that
      // their distance cannot wrap around into the window before the next slide.
      for (int k = kFirstFree; k < freeCode; ++k)
        if (at - t.entry[k].where > w - kLiterals) t.entry[k].where = at - 0x80000000u;
    }
    uint8_t* dst = hist + w;
    int len = 1;
    uint8_t first;
    if (fresh) {
      if (code >= kFirstFree) return kLzdBadStream;
      code &= 0xFF;
      first = *dst = static_cast<uint8_t>(code);
      fresh = false;
    } else {
      if (code < freeCode) {
        Entry e = t.entry[code];
        len = e.length;
        if (len >= kStackSize) {
          ZooMessage('f', "Stack overflow in lzd()\n");
          return kLzdBadStream;
        }
        uint32_t back = at - e.where;
        first = t.prefix[code];
        if (back <= w) {
          CopyString(dst, dst - back, len);
        } else {
          WalkChain(t, code, dst, len);
        }
      } else if (code == freeCode) {
        // Not defined yet: the previous string followed by its own first character.
        len = oldLen + 1;
        if (len >= kStackSize) {
          ZooMessage('f', "Stack overflow in lzd()\n");
          return kLzdBadStream;
        }
        first = finChar;
        CopyString(dst, dst - oldLen, oldLen);
        dst[oldLen] = finChar;
      } else {
        return kLzdBadStream;
      }
      // A full dictionary stays as it is until the next clear code; codes of 13 bits cannot
      // reach entries beyond it.
      if (freeCode < kDictSize) {
        t.entry[freeCode] = {oldAt, static_cast<uint16_t>(oldLen + 1),
                             static_cast<uint16_t>(oldCode)};
        t.suffix[freeCode] = first;
        t.prefix[freeCode] = finChar;
        if (++freeCode == limit && bits < kMaxBits) {
          ++bits;
          limit <<= 1;
        }
      }
    }
    oldCode = code;
    oldAt = at;
    oldLen = len;
    finChar = first;
    w += static_cast<size_t>(len);
    at += static_cast<uint32_t>(len);
    while (w - flushed > kFlushSize) {
      MemberPut(out, hist + flushed, kFlushSize);
      flushed += kFlushSize;
    }
  }
  if (w > flushed) MemberPut(out, hist + flushed, w - flushed);
  return kLzdOk;
}

}  // namespace

int16_t LzdDecode(int handle, MemberOutput& out) {
  if (!tables) {
    tables = static_cast<Tables*>(DosAlloc(sizeof(Tables)));
    if (!tables) return kLzdNoMemory;
    std::memset(tables, 0, sizeof(Tables));
    for (int c = 0; c < 256; ++c) {
      tables->entry[c].length = 1;
      tables->prefix[c] = static_cast<uint8_t>(c);
      tables->history[c] = static_cast<uint8_t>(c);
    }
  }
  Decoder d{handle, tables, 0, 0};
  int got = DosRead(handle, tables->input, static_cast<unsigned>(kFirstRead));
  if (got < 0) return kLzdNoMemory;
  d.inLen = static_cast<size_t>(got);
  return Decode(d, out);
}

void LzdReset() {
  DosFree(tables);
  tables = nullptr;
}
