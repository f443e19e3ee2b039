/*
 * Reads text through the text source from an open file and from the pair of extraction buffers,
 * and checks that both decode the same bytes alike. TextSourceGetc and TextSourceSeek take a null
 * stream to mean the buffers, while a text opened by name is read with TextSourceRead. The buffers
 * and their read position are global, so a new filling has to be rewound before it is read.
 */
#include "text/textsource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/stream.h"
#include "text/textitems_fixture.h"

namespace {

using Decoded = std::vector<int>;

// Everything TextSourceGetc returns up to the end, from a file or from the buffers.
Decoded DecodeAll(DosStream* file) {
  Decoded out;
  for (int c; (c = TextSourceGetc(file)) >= 0;) {
    out.push_back(c);
    if (out.size() > 1000) break;  // never ends: the test fails below
  }
  return out;
}

// Puts bytes into the extraction buffers, the first `primary` of them in the primary one.
void FillBuffers(const std::string& bytes, size_t primary) {
  ExtractReset();
  // `primary` may be at most bytes.size(), or the subtraction for the second buffer wraps around.
  memcpy(workBufC, bytes.data(), primary);
  memcpy(workBufA, bytes.data() + primary, bytes.size() - primary);
  extractCountC = static_cast<uint16_t>(primary);
  extractCountA = static_cast<uint16_t>(bytes.size() - primary);
  TextSourceRewind();
}

// After 0xDC 0x6A everything is skipped up to the next 0xDC, and the byte behind that decides:
// 0x8C gives 10, 0x0B gives 13, another byte stands for itself. So in DC 6A AA DC 41 the AA
// vanishes and 'A' comes out.
TEST_F(TextItemsTest, GetcDecodesByteSequences) {
  struct Case {
    const char* name;
    // A std::string and not a C string, since one case contains a zero byte.
    std::string bytes;
    Decoded decoded;
  } cases[] = {
      {"CR LF is one line feed", "a\r\nb", {'a', 10, 'b'}},
      {"a lone CR stays", "a\rb", {'a', 13, 'b'}},
      {"CR CR LF", "\r\r\n", {13, 10}},
      {"CR at the very end, then the end", "a\r", {'a', 13}},
      {"0xA9 reads as a hyphen", "\xA9", {'-'}},
      {"0xDC 0x6A ... 0xDC 0x8C is one line feed", "x\xDC\x6A\x01\x02\xDC\x8Cy", {'x', 10, 'y'}},
      {"... 0xDC 0x0B is a carriage return", "\xDC\x6A\xDC\x0B", {13}},
      {"... 0xDC and another byte is that byte", "\xDC\x6A\xAA\xDC\x41", {'A'}},
      {"0xDC 0x41 reads as nothing", "a\xDC\x41z", {'a', 'z'}},
      {"0xDC at the end", "a\xDC", {'a'}},
      {"0xDC 0x6A never closed", "a\xDC\x6A\x41\x42", {'a'}},
      {"0xDC 0x6A closed at the very end", "a\xDC\x6A\x41\xDC", {'a'}},
      {"other 8-bit codes and control bytes as they are",
       std::string("\x80\xFF\x00\x1A", 4),
       {0x80, 0xFF, 0, 0x1A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("t.bin", c.bytes);
    DosStream* file = DosFopen((dir_ / "t.bin").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(DecodeAll(file), c.decoded) << "from a file";
    EXPECT_EQ(TextSourceGetc(file), -1) << "the end stays the end";
    DosFclose(file);
    // Every place of the boundary between the two buffers.
    for (size_t primary = 0; primary <= c.bytes.size(); ++primary) {
      SCOPED_TRACE("primary buffer of " + std::to_string(primary));
      // For "a\r\nb" the splits 0 to 4 include one between CR and LF, where the look at the byte
      // after the CR has to cross into the second buffer.
      FillBuffers(c.bytes, primary);
      EXPECT_EQ(DecodeAll(nullptr), c.decoded) << "from the buffers";
    }
  }
}

TEST_F(TextItemsTest, SeekInTheBuffers) {
  FillBuffers("0123456789", 4);
  struct Case {
    int32_t offset;
    int whence;
    int32_t position;
    int next;  // the byte read there, -1 at the end
  } cases[] = {
      {2, 0, 2, '2'},  {6, 0, 6, '6'},   {-1, 1, 6, '6'}, {0, 2, 10, -1},
      {-3, 2, 7, '7'}, {-50, 1, 0, '0'}, {50, 0, 10, -1}, {4, 0, 4, '4'},
  };
  // The cases depend on their order, as a relative seek starts where the last read ended: after
  // '6' the position is 7, so -1 leads back to 6. Targets outside 0 to 10 are clamped, and offset
  // 4 is the first byte of the second buffer.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " from " + std::to_string(c.whence));
    EXPECT_EQ(TextSourceSeek(nullptr, c.offset, c.whence), c.position);
    EXPECT_EQ(TextSourceSeek(nullptr, 0, 1), c.position) << "the current position";
    EXPECT_EQ(TextSourceGetc(nullptr), c.next);
  }
  EXPECT_EQ(TextSourceSeek(nullptr, 0, 3), -1);
}

TEST_F(TextItemsTest, PositionAfterALoneCarriageReturn) {
  // The byte read after a lone CR goes back: the position is right after the CR.
  const std::string bytes = "a\rb";
  Write("t.bin", bytes);
  DosStream* file = DosFopen((dir_ / "t.bin").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // The split leaves 'b' alone in the second buffer, so the byte given back lies across the
  // boundary from the CR.
  FillBuffers(bytes, 2);
  for (DosStream* from : {file, static_cast<DosStream*>(nullptr)}) {
    SCOPED_TRACE(from ? "file" : "buffers");
    EXPECT_EQ(TextSourceGetc(from), 'a');
    EXPECT_EQ(TextSourceGetc(from), 13);
    EXPECT_EQ(TextSourceSeek(from, 0, 1), 2);
    EXPECT_EQ(TextSourceGetc(from), 'b');
  }
  DosFclose(file);
}

TEST_F(TextItemsTest, OpeningFailuresLeaveTheirMessage) {
  TextPutString("earlier message\n");
  EXPECT_EQ(TextSourceOpen((dir_ / "missing.txt").c_str()), -1);
  // The whole buffer is compared, so a failed open also has to clear the earlier message.
  EXPECT_EQ(BufferText(), dir_ / "missing.txt" + ": No such file or directory\n");

  archive_test::MakeArchive(dir_ / "t.zoo", {{"a.txt", archive_test::ToBytes("alpha")}});
  EXPECT_EQ(TextSourceOpen((dir_ / "t.zoo(b.txt)").c_str()), -1);
  EXPECT_EQ(BufferText(), dir_ / "t.zoo" + ": b.txt: can't open\n");

  EXPECT_EQ(TextSourceOpen((dir_ / "t.zoo(a.txt)").c_str()), 0);
  std::string text;
  for (int c; (c = TextSourceRead()) >= 0;) text += static_cast<char>(c);
  EXPECT_EQ(text, "alpha");

  EXPECT_EQ(TextSourceOpenItem(0), -1) << "no items are loaded";
  // One past the last index of the 24-item table.
  EXPECT_EQ(TextSourceOpenItem(24), -1);
}

}  // namespace
