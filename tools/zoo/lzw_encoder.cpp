/*
 * Packs bytes into LZW codes by growing the current string while the dictionary knows it, then
 * emitting its code and adding the string plus the next byte. Run drives this: Find and Insert
 * work on a hash table keyed by prefix code and byte, and Emit packs codes into the output. Two
 * counters run side by side, nextCode_ for the entries made here and decoderFree_ for those the
 * decoder will have, and the second sets the code width. ClearDictionary has to run before the
 * first lookup.
 */
#include "lzw_encoder.h"

#include <memory>

#include "archive/lzw_codes.h"

namespace {

constexpr int kMaxString = 1999;
constexpr int kHashBits = 15;  // a quarter full at most

class Encoder {
 public:
  explicit Encoder(std::vector<uint8_t>& out) : out_(out) {}

  void Run(std::span<const uint8_t> data) {
    Emit(kClearCode);
    ClearDictionary();
    if (!data.empty()) {
      int w = data[0];
      for (size_t i = 1; i < data.size(); ++i) {
        uint8_t c = data[i];
        uint32_t key = Key(w, c);
        if (length_[w] < kMaxString) {
          int found = Find(key);
          if (found >= 0) {
            w = found;
            continue;
          }
        }
        // For the input "aaaa" the codes after the clear are 'a', kFirstFree (the "aa" just
        // added), then 'a' from the final Emit.
        Emit(w);
        if (nextCode_ < kDictSize) {
          // A string already at the limit gets no table entry, so it can't grow further, but its
          // code number is still used up because the decoder makes an entry there too.
          if (length_[w] < kMaxString) Insert(key, nextCode_);
          length_[nextCode_] = static_cast<uint16_t>(length_[w] + 1);
          ++nextCode_;
        } else {
          Emit(kClearCode);
          ClearDictionary();
        }
        w = c;
      }
      Emit(w);
    }
    Emit(kEndCode);
    // Emit leaves at most 7 bits pending; they go out as one last byte with zeros on top.
    if (bitCount_ > 0) out_.push_back(static_cast<uint8_t>(bits_));
  }

 private:
  struct Slot {
    uint32_t generation;
    uint32_t key;
    uint16_t code;
  };

  static uint32_t Key(int prefix, uint8_t c) { return static_cast<uint32_t>(prefix) << 8 | c; }
  static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> (32 - kHashBits); }

  // Slots start with generation 0, so the first call, which moves to 1, makes them all count as
  // empty.
  void ClearDictionary() {
    ++generation_;  // forgets every slot at once
    nextCode_ = kFirstFree;
    for (int i = 0; i < 256; ++i) length_[i] = 1;
  }

  // Probes linearly until the key or a slot from an older generation turns up; the table has to
  // keep free slots or a miss would not end.
  int Find(uint32_t key) const {
    for (uint32_t h = Hash(key);; h = (h + 1) & kHashMask) {
      const Slot& s = slots_[h];
      if (s.generation != generation_) return -1;
      if (s.key == key) return s.code;
    }
  }

  void Insert(uint32_t key, int code) {
    uint32_t h = Hash(key);
    while (slots_[h].generation == generation_) h = (h + 1) & kHashMask;
    slots_[h] = {generation_, key, static_cast<uint16_t>(code)};
  }

  // Writes a code in the width the decoder will read it with. The decoder adds an entry after
  // every code but the first after a clear, and widens its codes when its next free code
  // reaches the limit; this mirrors that count.
  void Emit(int code) {
    bits_ |= static_cast<uint64_t>(code) << bitCount_;
    bitCount_ += width_;
    while (bitCount_ >= 8) {
      out_.push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    if (code == kClearCode) {
      width_ = kMinBits;
      limit_ = 1 << kMinBits;
      decoderFree_ = kFirstFree;
      firstAfterClear_ = true;
    } else if (firstAfterClear_) {
      firstAfterClear_ = false;
    } else if (code != kEndCode && decoderFree_ < kDictSize && ++decoderFree_ == limit_ &&
               width_ < kMaxBits) {
      ++width_;
      limit_ <<= 1;
    }
  }

  static constexpr uint32_t kHashMask = (1u << kHashBits) - 1;

  std::vector<uint8_t>& out_;
  std::unique_ptr<Slot[]> slots_ = std::make_unique<Slot[]>(1u << kHashBits);
  uint16_t length_[kDictSize] = {};
  uint32_t generation_ = 0;
  int nextCode_ = kFirstFree;
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  int width_ = kMinBits;
  int limit_ = 1 << kMinBits;
  int decoderFree_ = kFirstFree;
  bool firstAfterClear_ = true;
};

}  // namespace

std::vector<uint8_t> LzwEncode(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  out.reserve(data.size() / 2 + 16);
  auto encoder = std::make_unique<Encoder>(out);
  encoder->Run(data);
  return out;
}
