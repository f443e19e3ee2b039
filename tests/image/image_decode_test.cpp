#include "image/image_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "support/map_image.h"
#include "support/map_picture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Plane = std::vector<uint8_t>;

// A three-symbol code laid out by hand: 0x55 is "1", 0x00 is "01", 0xFF is "00".
//   word 0: inner, 0-branch 2 bytes past word 1 (word 2)
//   word 1: leaf 0x55
//   word 2: inner, 0-branch word 4
//   word 3: leaf 0x00
//   word 4: leaf 0xFF
const std::vector<uint16_t> kTree = {0x0002, 0x1055, 0x0002, 0x1000, 0x10FF};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

Bytes Pack(const std::string& bits) {
  Bytes out((bits.size() + 7) / 8);
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') out[i / 8] |= 0x80 >> (i % 8);
  }
  return out;
}

void PutWord(Bytes* out, unsigned w) {
  out->push_back(static_cast<uint8_t>(w));
  out->push_back(static_cast<uint8_t>(w >> 8));
}

// A packed file: records are the plane records' bit streams in file order.
Bytes PackedFile(const std::vector<uint16_t>& tree, const std::array<std::string, 4>& records) {
  Bytes out = {0x80, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  PutWord(&out, static_cast<unsigned>(tree.size()));
  for (uint16_t w : tree) PutWord(&out, w);
  for (const std::string& bits : records) {
    Bytes packed = Pack(bits);
    PutWord(&out, static_cast<unsigned>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

// Bits of a plane that is all 0x55.
const std::string kFill = Repeat("1", kImagePlaneSize);

Bytes RawFile() {
  Bytes out(16, 0);
  for (uint8_t fill : {0x11, 0x22, 0x33, 0x44}) out.insert(out.end(), kImagePlaneSize, fill);
  return out;
}

// Decodes into plane buffers followed by guard bytes, so that a write past a plane shows in
// every build, not only under the address sanitizer.
struct Decoded {
  static constexpr int kGuard = 64;
  std::array<Plane, 4> planes;  // the planes as decoded
  bool overran = false;         // a byte after a plane was written
  Bytes scratch = Bytes(kImageScratchSize);
  DecodeBlock block;
  Decoded() {
    for (int k = 0; k < 4; ++k) {
      memory_[k].assign(kImagePlaneSize + kGuard, 0xEE);
      block.planes[k] = memory_[k].data();
    }
    block.scratch = scratch.data();
    Collect(kImageOk);
  }
  int16_t From(const Bytes& file) { return Collect(DecodeImageBytes(file, &block)); }
  int16_t FromHandle(int handle) {
    block.handle = handle;
    return Collect(DecodeImage(&block));
  }

 private:
  int16_t Collect(int16_t status) {
    for (int k = 0; k < 4; ++k) {
      planes[k].assign(memory_[k].begin(), memory_[k].begin() + kImagePlaneSize);
      overran |= std::any_of(memory_[k].begin() + kImagePlaneSize, memory_[k].end(),
                             [](uint8_t b) { return b != 0xEE; });
    }
    return status;
  }
  std::array<Bytes, 4> memory_;
};

Plane Filled(uint8_t b) {
  return Plane(kImagePlaneSize, b);
}

TEST(DecodeImage, RunsOfTheHandBuiltCode) {
  // Plane 0: a single 0x00 byte, a run of 256 0xFF bytes, and a run of 0x00 cut at the end.
  Plane expected = Filled(0x55);
  expected[100] = 0x00;
  std::fill_n(expected.begin() + 200, 256, 0xFF);
  std::fill(expected.end() - 10, expected.end(), 0x00);
  std::string bits = Repeat("1", 100) +
                     "01"
                     "01" +
                     Repeat("1", 99) +
                     "00"
                     "00" +
                     Repeat("1", kImagePlaneSize - 456 - 10) +
                     "01"
                     "00" +
                     "1111";
  Decoded d;
  ASSERT_EQ(d.From(PackedFile(kTree, {bits, kFill, kFill, kFill})), kImageOk);
  EXPECT_EQ(d.planes[0], expected);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(d.planes[k], Filled(0x55));
  EXPECT_EQ(d.block.header[0], 0x80);
  EXPECT_EQ(d.block.header[15], 63);
}

// A plane that ends in k runs of 256, the last one at each place in a group of four steps,
// with the bits after it that pad the record to a whole byte decoding as the start of a
// literal or of a run. A full plane ends its decode: nothing is written past it and the
// padding is not read.
TEST(DecodeImage, APlaneThatEndsInFullRunsEndsThere) {
  for (int k : {1, 2, 109}) {
    for (int place = 0; place < 4; ++place) {
      for (char pad : {'1', '0'}) {
        SCOPED_TRACE(testing::Message()
                     << k << " runs, last at step " << place << ", padding " << pad);
        // r runs of 86 0xFF ("00" "1") and literals 0x55 ("1") before the runs of 0x00
        // ("01" "00"); each is one step, so r sets where the last run falls.
        int before = kImagePlaneSize - 256 * k;
        int r = ((before + k - 1 - place) % 4 + 4) % 4;
        int literals = before - 86 * r;
        std::string bits =
            Repeat("001", r) + Repeat("1", literals) + Repeat("0100", k) + std::string(8, pad);
        bits.resize(bits.size() / 8 * 8);
        Plane expected(kImagePlaneSize, 0x00);
        std::fill_n(expected.begin(), 86 * r, 0xFF);
        std::fill_n(expected.begin() + 86 * r, literals, 0x55);
        Decoded d;
        ASSERT_EQ(d.From(PackedFile(kTree, {bits, bits, bits, bits})), kImageOk);
        for (int p = 0; p < 4; ++p) EXPECT_EQ(d.planes[p], expected);
        EXPECT_FALSE(d.overran);
      }
    }
  }
}

TEST(DecodeImage, PlaneRecordsComeInTheOrder0213) {
  Decoded d;
  ASSERT_EQ(d.From(RawFile()), kImageOk);
  EXPECT_EQ(d.planes[0], Filled(0x11));
  EXPECT_EQ(d.planes[2], Filled(0x22));
  EXPECT_EQ(d.planes[1], Filled(0x33));
  EXPECT_EQ(d.planes[3], Filled(0x44));

  Bytes longer = RawFile();
  longer.insert(longer.end(), 100, 0x99);
  EXPECT_EQ(Decoded().From(longer), kImageOk);

  std::array<std::string, 4> records = {kFill, Repeat("0101", kImagePlaneSize), kFill, kFill};
  Decoded p;
  ASSERT_EQ(p.From(PackedFile(kTree, records)), kImageOk);
  EXPECT_EQ(p.planes[2], Plane(kImagePlaneSize, 0x00));
  EXPECT_EQ(p.planes[1], Filled(0x55));
}

TEST(DecodeImage, HeaderBitsThatMustBeClear) {
  struct Case {
    int byte;
    uint8_t value;
    int16_t status;
  } cases[] = {
      {0, 0x40, kImageBadData},
      {0, 0xC0, kImageBadData},
      {1, 0x40, kImageBadData},
      {1, 0x80, kImageBadData},
      {2, 0x40, kImageBadData},
      {2, 0x80, kImageBadData},
      // Not tested: the file is only cut short.
      {3, 0xC0, kImageShortRead},
      {15, 0xFF, kImageShortRead},
      {0, 0x3F, kImageShortRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte " << c.byte << " = " << int{c.value});
    // Only the header: a refusal must come before any plane is read.
    Bytes header(16, 0);
    header[c.byte] = c.value;
    EXPECT_EQ(Decoded().From(header), c.status);
  }
}

// A tree's bytes as they lie in the file.
Bytes TreeFile(const Bytes& treeBytes, const std::string& bits) {
  Bytes out(16, 0);
  out[0] = 0x80;
  PutWord(&out, static_cast<unsigned>(treeBytes.size() / 2));
  out.insert(out.end(), treeBytes.begin(), treeBytes.end());
  for (int k = 0; k < 4; ++k) {
    Bytes packed = Pack(bits);
    PutWord(&out, static_cast<unsigned>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

TEST(DecodeImage, TreesAndStreamsThatCannotBeDecoded) {
  Bytes treeBytes;
  for (uint16_t w : kTree) PutWord(&treeBytes, w);
  Bytes padded = treeBytes;
  padded.resize(2 * kImageTreeMaxWords, 0x10);

  Bytes tooBig(16, 0);
  tooBig[0] = 0x80;
  PutWord(&tooBig, kImageTreeMaxWords + 1);

  Bytes tooLong = PackedFile(kTree, {kFill, kFill, kFill, kFill});
  tooLong.resize(16 + 2 + 2 * kTree.size());
  PutWord(&tooLong, kImagePlaneSize + 1);
  tooLong.resize(tooLong.size() + kImagePlaneSize + 1, 0xFF);

  Bytes longest = PackedFile(kTree, {kFill, kFill, kFill, kFill});
  longest.resize(16 + 2 + 2 * kTree.size());
  PutWord(&longest, kImagePlaneSize);
  longest.resize(longest.size() + kImagePlaneSize, 0xFF);  // bits past the plane are ignored
  for (int k = 0; k < 3; ++k) {
    Bytes record = Pack(kFill);
    PutWord(&longest, static_cast<unsigned>(record.size()));
    longest.insert(longest.end(), record.begin(), record.end());
  }

  struct Case {
    const char* name;
    Bytes file;
    int16_t status;
  } cases[] = {
      {"a tree of 519 words", TreeFile(padded, kFill), kImageOk},
      {"a tree of 520 words", tooBig, kImageBadData},
      {"a packed plane of 28000 bytes", longest, kImageOk},
      {"a packed plane of 28001 bytes", tooLong, kImageBadData},
      {"a stream one bit short", TreeFile(treeBytes, Repeat("1", kImagePlaneSize - 1)),
       kImageBadData},
      {"a stream that ends inside a run", TreeFile(treeBytes, Repeat("1", 27990) + "00"),
       kImageBadData},
      {"no tree", TreeFile({}, kFill), kImageBadData},
      {"a leaf as the root", TreeFile({0x55, 0x10}, ""), kImageBadData},
      {"only inner nodes", TreeFile({2, 0, 0, 0, 2, 0}, kFill), kImageBadData},
      {"a 0-branch pointing back", TreeFile({0xFE, 0xFF, 0x55, 0x10}, "1110"), kImageBadData},
      {"the unused branch points back", TreeFile({0xFE, 0xFF, 0x55, 0x10}, kFill), kImageOk},
      // Distances count bytes: a 0-branch of 1 lands on the word at byte 3, symbol 0x10.
      {"a node at an odd offset", TreeFile({0x01, 0x00, 0x55, 0x10, 0x10, 0x00}, kFill), kImageOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decoded().From(c.file), c.status);
  }
}

TEST(DecodeImage, ADamagedPlaneIsReportedBeforeALaterShortRecord) {
  // Planes are decoded two at a time; the statuses are those of planes decoded one by one.
  const std::string bad = Repeat("1", kImagePlaneSize - 1);  // one bit short
  auto cut = [](Bytes file, int record) {
    // Inside the length word of the record: the header, the tree, then 3,502 bytes a record.
    file.resize(16 + 2 + 2 * kTree.size() + 3502 * record + 1);
    return file;
  };
  struct Case {
    const char* name;
    Bytes file;
    int16_t status;
  } cases[] = {
      {"the first plane damaged, the second record cut",
       cut(PackedFile(kTree, {bad, kFill, kFill, kFill}), 1), kImageBadData},
      {"the first plane sound, the second record cut",
       cut(PackedFile(kTree, {kFill, kFill, kFill, kFill}), 1), kImageShortRead},
      {"the third plane damaged, the fourth record cut",
       cut(PackedFile(kTree, {kFill, kFill, bad, kFill}), 3), kImageBadData},
      {"the second plane damaged", PackedFile(kTree, {kFill, bad, kFill, kFill}), kImageBadData},
      {"the fourth plane damaged", PackedFile(kTree, {kFill, kFill, kFill, bad}), kImageBadData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decoded().From(c.file), c.status);
  }
}

TEST(DecodeImage, OddOffsetsReadTheStraddlingWord) {
  Decoded d;
  std::string bits = "0" + Repeat("1", kImagePlaneSize - 1);
  ASSERT_EQ(d.From(TreeFile({0x01, 0x00, 0x55, 0x10, 0x10, 0x00}, bits)), kImageOk);
  EXPECT_EQ(d.planes[0][0], 0x10);
  EXPECT_EQ(d.planes[0][1], 0x55);
}

// A comb: inner node i's 1-branch is a leaf, its 0-branch the next inner node, so symbol i has
// the code "0" * i + "1" and the last word the code "0" * depth. Codes that long are walked one
// bit at a time past the decoding table.
Bytes Comb(const std::vector<uint8_t>& symbols, uint16_t last) {
  Bytes tree;
  for (uint8_t s : symbols) {
    PutWord(&tree, 0x0002);
    PutWord(&tree, 0x1000 | s);
  }
  PutWord(&tree, last);
  return tree;
}

TEST(DecodeImage, LongCodesAreWalkedBitByBit) {
  std::vector<uint8_t> symbols = {0xFF, 0x11};
  for (int i = 2; i < 20; ++i) symbols.push_back(static_cast<uint8_t>(0x10 + i));
  // 0x00 has a 20-bit code: 109 runs of 256, then 96 bytes of 0x11.
  std::string bits = Repeat(std::string(20, '0') + "1", 109) + Repeat("01", 96);
  Decoded d;
  ASSERT_EQ(d.From(TreeFile(Comb(symbols, 0x1000), bits)), kImageOk);
  Plane expected(kImagePlaneSize, 0x00);
  std::fill(expected.end() - 96, expected.end(), 0x11);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.planes[k], expected);

  // The same comb ending in an inner node: the walk leaves the tree after 21 bits.
  EXPECT_EQ(Decoded().From(TreeFile(Comb(symbols, 0x0002), std::string(24, '0'))), kImageBadData);
}

// Inner nodes whose 0-branch lies 0 bytes past the next word lead to the same node either way:
// ten of them before the hand-built code give each of its symbols 1,024 codes, more than a tree
// has words. Every one decodes, the first ten bits being anything.
TEST(DecodeImage, BranchesThatShareNodesGiveEachSymbolManyCodes) {
  Bytes tree;
  for (int i = 0; i < 10; ++i) PutWord(&tree, 0x0000);
  for (uint16_t w : kTree) PutWord(&tree, w);
  const std::string prefixes[] = {"0000000000", "1111111111", "1010011101"};
  std::string bits;
  Plane expected;
  for (int i = 0; expected.size() < size_t{kImagePlaneSize}; ++i) {
    const std::string& p = prefixes[i % 3];
    if (i % 5 == 4) {  // 0xFF, then the length 0x55: a run of 86
      bits += p + "00" + prefixes[(i + 1) % 3] + "1";
      expected.insert(expected.end(), 86, 0xFF);
    } else {
      bits += p + "1";
      expected.push_back(0x55);
    }
  }
  expected.resize(kImagePlaneSize);
  Decoded d;
  ASSERT_EQ(d.From(TreeFile(tree, bits)), kImageOk);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(d.planes[k], expected);
  EXPECT_FALSE(d.overran);
}

TEST(DecodeImage, EveryTruncationIsAShortRead) {
  // Plane records of a few bytes each: runs of 0x00 and a literal or two.
  std::string zeros = Repeat(
                          "01"
                          "00",
                          kImagePlaneSize / 256) +
                      "01" + "01" + Repeat("1", 95);
  Bytes file = PackedFile(kTree, {zeros, "1" + zeros.substr(0, zeros.size() - 1), zeros, zeros});
  ASSERT_EQ(Decoded().From(file), kImageOk);
  for (size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(Decoded().From(Bytes(file.begin(), file.begin() + n)), kImageShortRead);
  }

  Bytes raw = RawFile();
  const size_t third = 16 + 2 * kImagePlaneSize;
  for (size_t n : {size_t{0}, size_t{15}, size_t{16}, third - 1, third, third + 1,
                   third + kImagePlaneSize - 1, raw.size() - 1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Decoded().From(Bytes(raw.begin(), raw.begin() + n)), kImageShortRead);
  }
}

TEST(DecodeImage, NeedsItsScratchBuffer) {
  Decoded d;
  d.block.scratch = nullptr;
  EXPECT_EQ(d.FromHandle(-1), kImageNoScratch);

  DecodeBlock block;
  DosFailAllocation(1);
  EXPECT_EQ(AllocImageScratch(&block), kImageNoScratch);
  EXPECT_EQ(dosErrno, kENoMemory);
  EXPECT_EQ(block.scratch, nullptr);
  ASSERT_EQ(AllocImageScratch(&block), kImageOk);
  FreeImageScratch(&block);
  EXPECT_EQ(block.scratch, nullptr);
}

// The converter's image of the map-like picture; option is "" or "--raw". Files are named
// after the test, as tests may run at the same time.
Bytes ConvertedFile(const std::string& option, std::string* path) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  *path = testing::TempDir() + name + ".map";
  return testpic::MakeMapImage(*path, testpic::MapLike(), testpic::kEgaRgb, option);
}

// Images made by the converter from a map-like picture decode to the picture's planes, from
// memory and from an open file.
class ConvertedImage : public testing::TestWithParam<const char*> {};

TEST_P(ConvertedImage, DecodesToThePicture) {
  std::string image;
  Bytes file = ConvertedFile(GetParam(), &image);
  ASSERT_FALSE(file.empty());
  auto planes = testpic::PlanesOf(testpic::MapLike());
  Decoded d;
  ASSERT_EQ(d.From(file), kImageOk);
  EXPECT_EQ(d.planes, planes);
  const uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  EXPECT_EQ(d.block.header[0], *GetParam() ? 0x00 : 0x80);
  EXPECT_TRUE(std::equal(palette + 1, palette + 16, d.block.header + 1));

  Decoded f;
  int handle = DosOpen(image.c_str(), kOpenRead);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(f.FromHandle(handle), kImageOk);
  DosClose(handle);
  EXPECT_EQ(f.planes, planes);
}

INSTANTIATE_TEST_SUITE_P(Packings, ConvertedImage, testing::Values("", "--raw"),
                         [](const auto& info) { return *info.param ? "Raw" : "Packed"; });

// Pictures of one colour with a band of another along the bottom and a few dots of colour at
// the top: every plane ends in a uniform stretch, a whole number of 256-byte runs for bands of
// 16 rows. Every one the converter makes decodes back to its planes.
TEST(DecodeImage, PicturesEndingInUniformStretchesRoundTrip) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string path = testing::TempDir() + test->name() + ".map";
  uint32_t seed = 2024;
  auto random = [&seed](uint32_t n) { return ((seed = seed * 1103515245u + 12345u) >> 8) % n; };
  int encoded = 0;
  for (int round = 0; round < 150; ++round) {
    uint8_t ground = static_cast<uint8_t>(random(16));
    uint8_t band = static_cast<uint8_t>(random(16));
    int rows =
        round % 2 ? 16 * static_cast<int>(1 + random(21)) : 1 + static_cast<int>(random(340));
    std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight, ground);
    std::fill(px.end() - rows * testpic::kWidth, px.end(), band);
    for (int dots = static_cast<int>(random(40)); dots > 0; --dots) {
      px[random(8 * testpic::kWidth)] = static_cast<uint8_t>(random(16));
    }
    SCOPED_TRACE(testing::Message() << "picture " << round << ": " << int{ground} << " over "
                                    << rows << " rows of " << int{band});
    Bytes file = testpic::MakeMapImage(path, px, testpic::kEgaRgb);
    if (file.empty()) continue;
    ++encoded;
    Decoded d;
    ASSERT_EQ(d.From(file), kImageOk);
    ASSERT_EQ(d.planes, testpic::PlanesOf(px));
    ASSERT_FALSE(d.overran);
  }
  EXPECT_GT(encoded, 140);
}

TEST(DecodeImage, DamagedImagesGiveAStatus) {
  // A few bytes changed at random, many times over: every result is one of the statuses, and
  // the sanitizer build sees no access outside the buffers.
  std::string path;
  Bytes file = ConvertedFile("", &path);
  ASSERT_FALSE(file.empty());
  uint32_t seed = 99;
  auto random = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  int decoded = 0;
  for (int round = 0; round < 1000; ++round) {
    Bytes damaged = file;
    for (int i = 0; i < 4; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    int16_t status = Decoded().From(damaged);
    ASSERT_TRUE(status == kImageOk || status == kImageShortRead || status == kImageBadData);
    decoded += status == kImageOk;
  }
  EXPECT_LT(decoded, 1000);
}

}  // namespace
