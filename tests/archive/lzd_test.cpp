/*
 * Tests the dictionary decoder on code streams whose bits are set by hand, so the right output is
 * known without a packer. Stream packs codes at the width the decoder should expect at that point,
 * and Decode passes the bytes through a temporary file because the decoder reads from a DOS
 * handle. Collect is the output callback and records both the bytes and the size of each piece.
 * Good streams are compared by status and output, damaged ones chiefly by status.
 */
#include "archive/lzd.h"

#include <gtest/gtest.h>

#include <numeric>

#include "archive_fixture.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;
using archive_test::TempDir;

constexpr int kClear = 256;
constexpr int kEnd = 257;

// Builds a code stream by hand. After a clear code the decoder reads 255 codes of 9 bits, 512
// of 10, 1,024 of 11, 2,048 of 12 and then 13-bit codes: every code but the first adds an
// entry, and the width grows when the next free code reaches 512, 1024, 2048 and 4096.
class Stream {
 public:
  // The clear code itself still goes out at the width in force before it; the codes after it start
  // again at 9 bits.
  Stream& Clear() {
    Put(kClear, Width());
    sinceClear_ = 0;
    return *this;
  }
  Stream& Code(int code) {
    Put(code, Width());
    ++sinceClear_;
    return *this;
  }
  Stream& Literals(const Bytes& bytes) {
    for (uint8_t b : bytes) Code(b);
    return *this;
  }
  Stream& End() {
    Put(kEnd, Width());
    return *this;
  }
  // Pads the last partial byte with zero bits, on a copy, so the stream can still be extended. The
  // padding is at most 7 bits, too short to be read as a 9-bit code.
  Bytes bytes() const {
    Bytes out = out_;
    if (count_ > 0) out.push_back(static_cast<uint8_t>(acc_));
    return out;
  }

 private:
  // The counter holds the codes already put since the clear: with 254 behind it the next code
  // takes 9 bits, with 255 it takes 10.
  int Width() const {
    static constexpr int kUntil[] = {255, 767, 1791, 3839};  // codes in 9, 10, 11, 12 bits
    int bits = 9;
    for (int until : kUntil) {
      if (sinceClear_ < until) return bits;
      ++bits;
    }
    return 13;
  }
  // Packs low bits first, a new code going above the bits still waiting. A clear code (256 in 9
  // bits) gives byte 0x00 and leaves a 1 bit; 'A' (65) above it makes 131, so 0x83 follows and two
  // zero bits wait.
  void Put(int code, int bits) {
    acc_ |= static_cast<uint64_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      count_ -= 8;
    }
  }

  Bytes out_;
  uint64_t acc_ = 0;
  int count_ = 0;
  int sinceClear_ = 0;
};

struct Decoded {
  int16_t status;
  Bytes bytes;
  std::vector<size_t> pieces;
  uint16_t crc;
};

void Collect(void* context, const uint8_t* data, size_t n) {
  auto* d = static_cast<Decoded*>(context);
  d->bytes.insert(d->bytes.end(), data, data + n);
  d->pieces.push_back(n);
}

// The result is also the callback's context, so it has to exist before the decoder runs. The CRC
// is copied out afterwards.
Decoded Decode(const Bytes& stream) {
  TempDir dir;
  archive_test::WriteFile(dir / "s.lzw", stream);
  Decoded d{};
  MemberOutput out{Collect, &d, 0};
  int handle = DosOpen((dir / "s.lzw").c_str(), kOpenRead);
  EXPECT_GE(handle, 0);
  d.status = LzdDecode(handle, out);
  d.crc = out.crc;
  DosClose(handle);
  return d;
}

Bytes Str(const char* s) {
  return archive_test::ToBytes(s);
}

// In the KwKwK row 258 is "ab" and 259 "ba"; 260 is not yet defined when it arrives, so it stands
// for the previous string plus its own first character, "aba".
TEST(Lzd, HandBuiltStreams) {
  struct Case {
    const char* name;
    Bytes stream;
    Bytes expected;
  } cases[] = {
      {"single literal", Stream().Clear().Code('A').End().bytes(), Str("A")},
      {"code equal to the next free code", Stream().Clear().Code('a').Code(258).End().bytes(),
       Str("aaa")},
      {"KwKwK after a defined code",
       Stream().Clear().Code('a').Code('b').Code(258).Code(260).End().bytes(), Str("abababa")},
      {"clear code resets the dictionary",
       Stream().Clear().Code('a').Code('b').Clear().Code('c').Code(258).End().bytes(),
       Str("abccc")},
      {"code after a clear is a character, even the end code",
       Stream().Clear().Code(kEnd).End().bytes(), Bytes{0x01}},
      {"stream without a clear code starts fresh", Stream().Code('x').Code('y').End().bytes(),
       Str("xy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d = Decode(c.stream);
    EXPECT_EQ(d.status, kLzdOk);
    EXPECT_EQ(d.bytes, c.expected);
    EXPECT_EQ(d.crc, Crc16Update(0, c.expected.data(), c.expected.size()));
  }
}

// Codes 258 to 8191 make 7,934 entries, and the first code adds none, hence 7,935 codes to fill
// the table.
TEST(Lzd, WidthGrowsToThirteenBitsAndAFullDictionaryStays) {
  // 9,000 literals: the dictionary fills after 7,935 codes and takes no more entries; code
  // 8191 then still stands for the pair of literals 7,933 and 7,934.
  Bytes literals(9000);
  for (size_t i = 0; i < literals.size(); ++i) literals[i] = static_cast<uint8_t>(i * 7 + i / 256);
  Decoded d = Decode(Stream().Clear().Literals(literals).Code(8191).End().bytes());
  ASSERT_EQ(d.status, kLzdOk);
  Bytes expected = literals;
  expected.push_back(literals[7933]);
  expected.push_back(literals[7934]);
  EXPECT_EQ(d.bytes, expected);
}

// An exact multiple of 1019 ends without an empty piece: 2038 bytes give two pieces, not three.
TEST(Lzd, OutputGoesOutInPiecesOf1019) {
  struct Case {
    size_t n;
    std::vector<size_t> pieces;
  } cases[] = {{1018, {1018}}, {1019, {1019}}, {1020, {1019, 1}}, {2038, {1019, 1019}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Bytes literals = archive_test::RandomBytes(c.n);
    Decoded d = Decode(Stream().Clear().Literals(literals).End().bytes());
    EXPECT_EQ(d.status, kLzdOk);
    EXPECT_EQ(d.bytes, literals);
    EXPECT_EQ(d.pieces, c.pieces);
  }
}

// Each code equals the next free code, so code k after the first stands for k + 1 'a's.
Stream Growing(int codes) {
  Stream s;
  s.Clear().Code('a');
  for (int k = 1; k < codes; ++k) s.Code(257 + k);
  return s;
}

// The longest string of Growing(n) has n characters and the whole output 1 + 2 + ... + n, so 1999
// just fits and 2000 is one too many.
TEST(Lzd, StringsUpTo1999Characters) {
  ClearCapturedText();
  Decoded ok = Decode(Growing(1999).End().bytes());
  EXPECT_EQ(ok.status, kLzdOk);
  EXPECT_EQ(ok.bytes.size(), 1999u * 2000u / 2u);
  EXPECT_EQ(CapturedText(), "");

  Decoded over = Decode(Growing(2000).End().bytes());
  EXPECT_EQ(over.status, kLzdBadStream);
  EXPECT_EQ(CapturedText(), "FATAL:  Stack overflow in lzd()\n");
}

// The bytes 0x00 0x03 hold a whole clear code in their low 9 bits and then only 7 bits of the next
// code.
TEST(Lzd, DamagedStreamsStop) {
  struct Case {
    const char* name;
    Bytes stream;
  } cases[] = {
      {"code above the next free code", Stream().Clear().Code('a').Code(300).End().bytes()},
      {"undefined code after a clear", Stream().Clear().Code(258).End().bytes()},
      {"no end code", Stream().Clear().Code('a').Code('b').bytes()},
      {"cut inside a code", Bytes{0x00, 0x03}},
      {"empty", Bytes{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.stream).status, kLzdBadStream);
  }
}

// After the clear and 'a' the next free code is 258, so 280 has to be refused whatever the table
// held before.
TEST(Lzd, StaleEntriesOfAnEarlierStreamAreNotUsed) {
  // The first stream defines codes up to 300; the second refers to 280 before defining it.
  Bytes literals = archive_test::RandomBytes(60);
  ASSERT_EQ(Decode(Stream().Clear().Literals(literals).End().bytes()).status, kLzdOk);
  EXPECT_EQ(Decode(Stream().Clear().Code('a').Code(280).End().bytes()).status, kLzdBadStream);
}

TEST(Lzd, NoMemoryOrUnreadableInput) {
  TempDir dir;
  archive_test::WriteFile(dir / "s.lzw", Stream().Clear().Code('A').End().bytes());
  int handle = DosOpen((dir / "s.lzw").c_str(), kOpenRead);
  ASSERT_GE(handle, 0);
  Decoded d{};
  MemberOutput out{Collect, &d, 0};
  // Without the reset a dictionary left by an earlier decode could serve, and the failing
  // allocation would not be reached.
  LzdReset();
  DosFailAllocation(1);
  EXPECT_EQ(LzdDecode(handle, out), kLzdNoMemory);
  DosFailAllocation(0);
  DosClose(handle);

  // A handle that cannot be read gives the same status as missing memory, and neither call may
  // have produced output.
  EXPECT_EQ(LzdDecode(-1, out), kLzdNoMemory);
  EXPECT_TRUE(d.bytes.empty());
}

}  // namespace
