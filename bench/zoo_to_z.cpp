// Writes the LZW code stream of an archive's first member as a file for `compress -d`: the same
// codes in the same order, each string the same, only numbered and packed as compress -b 13
// packs them. So lzd and `compress -dc` can be timed on one code stream.
//
// The two formats differ in three ways. Compress has no end code, so its entries start at 257
// instead of 258 (and a clear code does not start a stream). Its first code after a clear adds
// a dummy entry where the packer's adds none, which keeps the two numberings one apart. And it
// reads codes in groups of eight: at a change of width and after a clear code, the rest of the
// group is skipped.
//
// usage: zoo_to_z ARCHIVE >FILE.Z
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/lzw_codes.h"
#include "archive/zoo_dir.h"
#include "platform/dos/file.h"

namespace {

constexpr int kCompressFirst = 257;  // compress's first entry, right after its clear code

// Codes of the packer's stream, least significant bit first.
class CodeReader {
 public:
  explicit CodeReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  // The next code of `bits` bits; -1 past the end.
  int Next(int bits) {
    if (pos_ + bits > bytes_.size() * 8) return -1;
    int code = 0;
    for (int i = 0; i < bits; ++i, ++pos_) code |= (bytes_[pos_ / 8] >> (pos_ % 8) & 1) << i;
    return code;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

// Codes as `compress -d` reads them, with its decoder's own count of entries.
class CompressWriter {
 public:
  CompressWriter() { out_ = {0x1F, 0x9D, 0x80 | kMaxBits}; }
  void Put(int code) {
    if (freeEnt_ > maxCode_) {
      EndGroup();
      ++bits_;
      maxCode_ = bits_ == kMaxBits ? kDictSize : (1 << bits_) - 1;
    }
    PutBits(code, bits_);
    if (code == kClearCode) {
      EndGroup();
      bits_ = kMinBits;
      maxCode_ = (1 << kMinBits) - 1;
      freeEnt_ = kClearCode;
    } else if (started_ && freeEnt_ < kDictSize) {
      ++freeEnt_;
    }
    started_ = true;
  }
  bool Started() const { return started_; }
  std::vector<uint8_t> Finish() {
    if (fill_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
    return out_;
  }

 private:
  void PutBits(int code, int bits) {
    acc_ |= static_cast<uint32_t>(code) << fill_;
    fill_ += bits;
    groupBits_ += bits;
    while (fill_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      fill_ -= 8;
    }
  }
  // Zero bits up to the end of the current group of eight codes.
  void EndGroup() {
    int group = bits_ * 8;
    int rest = (group - groupBits_ % group) % group;
    while (rest > 0) {
      int n = rest < 8 ? rest : 8;
      PutBits(0, n);
      rest -= n;
    }
    groupBits_ = 0;
  }

  std::vector<uint8_t> out_;
  uint32_t acc_ = 0;
  int fill_ = 0;
  long groupBits_ = 0;
  int bits_ = kMinBits;
  int maxCode_ = (1 << kMinBits) - 1;
  int freeEnt_ = kCompressFirst;
  bool started_ = false;
};

// Follows the packer's stream as lzd does and hands each code on, renumbered. Empty when the
// stream is damaged.
std::vector<uint8_t> Transcode(const std::vector<uint8_t>& packed) {
  CodeReader in(packed);
  CompressWriter out;
  int bits = kMinBits;
  int freeCode = kFirstFree;
  bool fresh = true;
  for (;;) {
    int code = in.Next(bits);
    if (code < 0) return {};
    if (code == kClearCode) {
      if (out.Started()) out.Put(kClearCode);
      bits = kMinBits;
      freeCode = kFirstFree;
      fresh = true;
      code = in.Next(bits);
    } else if (code == kEndCode) {
      break;
    }
    if (fresh) {
      if (code < 0 || code >= kClearCode) return {};
      out.Put(code);
      fresh = false;
      continue;
    }
    if (code > freeCode) return {};
    out.Put(code >= kFirstFree ? code - 1 : code);
    if (freeCode < kDictSize && ++freeCode == 1 << bits && bits < kMaxBits) ++bits;
  }
  return out.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zoo_to_z ARCHIVE >FILE.Z\n");
    return 2;
  }
  int handle = DosOpen(argv[1], kOpenRead);
  ZooDirWalk walk;
  ZooEntry entry;
  if (handle < 0 || !ZooWalkStart(walk, handle) || ZooWalkNext(walk, &entry) != kZooWalkEntry ||
      entry.method != kZooLzw) {
    std::fprintf(stderr, "zoo_to_z: %s: no packed member\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> packed(entry.sizeNow);
  if (DosSeek(handle, static_cast<int32_t>(entry.offset), 0) < 0 ||
      DosRead(handle, packed.data(), entry.sizeNow) != static_cast<int>(entry.sizeNow)) {
    std::fprintf(stderr, "zoo_to_z: %s: cannot read the member\n", argv[1]);
    return 1;
  }
  DosClose(handle);
  std::vector<uint8_t> z = Transcode(packed);
  if (z.empty()) {
    std::fprintf(stderr, "zoo_to_z: %s: damaged code stream\n", argv[1]);
    return 1;
  }
  return std::fwrite(z.data(), 1, z.size(), stdout) == z.size() ? 0 : 1;
}
