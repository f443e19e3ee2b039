// The printer drivers and file writers on fixed pictures, byte for byte, and how they stop.
#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "print/epson.h"
#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/laserjet.h"
#include "print/pcx.h"
#include "print/thinkjet.h"
#include "print/tiff.h"
#include "print_fixture.h"
#include "script/mapgroups.h"
#include "support/idle_polls.h"

namespace printtest {
namespace {

using Driver = int16_t (*)(void*, OutputFn);

// Sets up the halftone and grey map a driver expects, as the print job does.
void Prepare(Driver driver) {
  if (driver == PrintLaserJet) {
    ASSERT_EQ(SetupHalftoneLaser(), 0);
    BuildGreyMap(14, GreyTable(GreyOutput::LaserJet, mapType));
  } else if (driver == PrintEpson) {
    ASSERT_EQ(SetupHalftoneDotMatrix(), 0);
    BuildGreyMap(9, GreyTable(GreyOutput::DotMatrix, mapType));
  } else if (driver == PrintThinkJet) {
    ASSERT_EQ(SetupHalftoneThinkJet(), 0);
    BuildGreyMap(8, GreyTable(GreyOutput::ThinkJet, mapType));
  } else if (driver == WriteTiff) {
    BuildGreyMap(16, GreyTable(GreyOutput::Tiff, mapType));
  }
}

class Drivers : public PrintTest {};

// A screen that prints no dots, byte for byte.
TEST_F(Drivers, AllWhite) {
  const struct {
    const char* name;
    Driver driver;
    std::string expected;
  } cases[] = {
      {"laserjet: 200 empty rows, then 336 x 4 rows of 270 zero bytes", PrintLaserJet,
       "\x1b*t300R\x1b*r1A" + Repeat(std::string("\x1b*b1W\0", 6), 200) +
           Repeat("\x1b*b270W" + std::string(270, '\0'), 336 * 4) + "\x1b*rB\r\n\n\n"},
      // Six line feeds, then feeds of at most 255/216 inch over the picture's 1014 steps.
      {"epson: feeds and no band", PrintEpson,
       "\n\n\n\n\n\n\x1bJ\xff\x1bJ\xff\x1bJ\xff\x1bJ\xf9\r\n"},
      // 13 + ceil(3 x 336 / 8) = 139 bytes a row, one row per screen column.
      {"thinkjet: 640 rows of one length", PrintThinkJet,
       "\x1b*r1280S\x1b*rA\r" + std::string(9, '\n') +
           Repeat("\x1b*b139W" + std::string(139, '\0'), 640) + "\x1b*rB\r\n"},
  };
  ShowColour(15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.driver);
    Sink sink;
    ASSERT_EQ(c.driver(&sink, SinkWrite), 0);
    EXPECT_TRUE(sink.bytes == c.expected);
    FreeHalftone();
  }
}

// The whole 386-byte header: the directory, then the two resolutions and the grey response.
// Tag 32846 holds one byte: readers refuse a file with an empty entry.
std::string TiffHeader() {
  std::string h;
  auto put = [&h](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) h += static_cast<char>(v >> (8 * i));
  };
  const struct {
    uint16_t tag, type;
    uint32_t count, value;
  } entries[] = {
      {255, 3, 1, 1},   {256, 3, 1, 640},    {257, 3, 1, 336}, {258, 3, 1, 4},    {259, 3, 1, 1},
      {262, 3, 1, 1},   {266, 3, 1, 1},      {273, 4, 1, 386}, {274, 3, 1, 1},    {277, 3, 1, 1},
      {278, 4, 1, 565}, {279, 4, 1, 107520}, {280, 3, 1, 0},   {281, 3, 1, 15},   {282, 5, 1, 338},
      {283, 5, 1, 346}, {284, 3, 1, 1},      {290, 3, 1, 3},   {291, 3, 16, 354}, {32840, 3, 1, 2},
      {32841, 3, 1, 1}, {32842, 3, 1, 2},    {32843, 3, 1, 1}, {32844, 4, 1, 0},  {32845, 4, 1, 0},
      {32846, 1, 1, 0}, {32847, 3, 1, 4},
  };
  h += "II";
  put(42, 2);
  put(8, 4);
  put(27, 2);
  for (const auto& e : entries) {
    put(e.tag, 2);
    put(e.type, 2);
    put(e.count, 4);
    put(e.value, 4);
  }
  put(0, 4);
  for (int resolution = 0; resolution < 2; ++resolution) {
    put(128, 4);
    put(1, 4);
  }
  for (uint32_t v :
       {1398, 1069, 884, 754, 655, 574, 506, 447, 395, 349, 307, 269, 234, 201, 171, 143}) {
    put(v, 2);
  }
  return h;
}

TEST_F(Drivers, TiffAllWhite) {
  ShowColour(15);
  Prepare(WriteTiff);
  Sink sink;
  ASSERT_EQ(WriteTiff(&sink, SinkWrite), 0);
  ASSERT_EQ(sink.bytes.size(), 386u + 107520u);
  ASSERT_EQ(TiffHeader().size(), 386u);
  for (size_t i = 0; i < 386; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(sink.bytes[i]), static_cast<uint8_t>(TiffHeader()[i]))
        << "header byte " << i;
  }
  EXPECT_EQ(sink.bytes.substr(386), std::string(107520, '\xff'));
}

// Each line is the row's 320 bytes of all planes, in runs of at most 63 that go on from plane
// to plane but stop at the row's end.
TEST_F(Drivers, PcxOneColour) {
  const struct {
    uint8_t colour;
    std::string line;
  } cases[] = {
      {15, Repeat("\xff\xff", 5) + "\xc5\xff"},
      {0, Repeat(std::string("\xff\0", 2), 5) + std::string("\xc5\0", 2)},
      // Planes 0 and 2 set: 80 bytes each of 0xFF, 0x00, 0xFF, 0x00.
      {5, Repeat("\xff\xff\xd1\xff" + std::string("\xff\0\xd1\0", 4), 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.colour));
    ShowColour(c.colour);
    Sink sink;
    ASSERT_EQ(WritePcx(&sink, SinkWrite), 0);
    ASSERT_EQ(sink.bytes.size(), 128 + 336 * c.line.size());
    EXPECT_EQ(sink.bytes.substr(128), Repeat(c.line, 336));
  }
}

// A single byte that could be taken for a count byte is written as a run of one.
TEST_F(Drivers, PcxSingleBytes) {
  const struct {
    uint8_t value;
    std::string code;
  } cases[] = {{0xC0, "\xc1\xc0"}, {0xFF, "\xc1\xff"}, {0xBF, "\xbf"}, {0x01, "\x01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.value));
    ShowColour(0);
    EgaPlane(0)[14 * 80 + 10] = c.value;  // the first captured row
    Sink sink;
    ASSERT_EQ(WritePcx(&sink, SinkWrite), 0);
    std::string zeros309 = Repeat(std::string("\xff\0", 2), 4) + std::string("\xf9\0", 2);
    std::string first = std::string("\xca\0", 2) + c.code + zeros309;
    EXPECT_EQ(sink.bytes.substr(128, first.size()), first);
  }
}

TEST_F(Drivers, PcxHeader) {
  ShowColour(0);
  shownPalette[1] = 0x3A;
  Sink sink;
  ASSERT_EQ(WritePcx(&sink, SinkWrite), 0);
  const std::string& h = sink.bytes;
  EXPECT_EQ(h.substr(0, 16),
            std::string("\x0a\x05\x01\x01\0\0\x0e\0\x7f\x02\x5d\x01\x80\x02\x50\x01", 16));
  EXPECT_EQ(h.substr(16 + 3, 3),
            "\x55\xff\x55");  // 0x3A: red bit 5, green bits 1 and 4, blue bit 3
  EXPECT_EQ(h.substr(16 + 3 * 15, 3), "\xff\xff\xff");
  EXPECT_EQ(h.substr(64, 8), std::string("\0\x04\x50\0\0\0\x50\x01", 8));
  EXPECT_EQ(h.substr(72, 56), std::string(56, '\0'));
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  return h;
}

// The map picture in every format, as recorded from the pixel-by-pixel capture: a faster
// capture must not change a byte.
TEST_F(Drivers, TheMapPrintsTheSameBytes) {
  const struct {
    const char* name;
    Driver driver;
    size_t size;
    uint64_t hash;
  } cases[] = {
      {"epson", PrintEpson, 462613, 0x724b7744daadc018u},
      {"laserjet", PrintLaserJet, 373508, 0x0a6dcb5e041f3c0cu},
      {"thinkjet", PrintThinkJet, 93468, 0x126172630226aa08u},
      {"tiff", WriteTiff, 107906, 0x50bf42869548821bu},
      {"pcx", WritePcx, 28859, 0x50f43cfbfef2e52au},
  };
  ShowPicture(testpic::MapLike());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.driver);
    Sink sink;
    ASSERT_EQ(c.driver(&sink, SinkWrite), 0);
    EXPECT_EQ(sink.bytes.size(), c.size);
    EXPECT_EQ(Fnv1a(sink.bytes), c.hash);
    FreeHalftone();
  }
}

// Every driver stops at its first short write with 1 and writes nothing more.
TEST_F(Drivers, ShortWriteStops) {
  const struct {
    const char* name;
    Driver driver;
  } drivers[] = {{"epson", PrintEpson},
                 {"laserjet", PrintLaserJet},
                 {"thinkjet", PrintThinkJet},
                 {"tiff", WriteTiff},
                 {"pcx", WritePcx}};
  std::vector<uint8_t> px = testpic::MapLike();
  ShowPicture(px);
  for (const auto& d : drivers) {
    for (size_t limit : {size_t{0}, size_t{3}, size_t{5000}}) {
      SCOPED_TRACE(std::string(d.name) + " after " + std::to_string(limit));
      Prepare(d.driver);
      Sink sink;
      sink.limit = limit;
      EXPECT_EQ(d.driver(&sink, SinkWrite), 1);
      EXPECT_TRUE(sink.shortWritten);
      EXPECT_EQ(sink.callsAfterShort, 0);
      FreeHalftone();
    }
  }
}

// A key brings up "Print Interrupted by Keyboard": Retry goes on without a gap, Cancel stops the
// print with -1; the LaserJet then leaves its picture open, the ThinkJet closes it.
TEST_F(Drivers, KeyInterrupts) {
  const struct {
    const char* name;
    Driver driver;
    std::string cancelledTail;
  } cases[] = {
      {"epson", PrintEpson, ""},
      {"laserjet", PrintLaserJet, ""},
      {"thinkjet", PrintThinkJet, "\x1b*rB\r\n"},
      {"tiff", WriteTiff, ""},
      {"pcx", WritePcx, ""},
  };
  ShowPicture(testpic::MapLike());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.driver);
    Sink whole;
    ASSERT_EQ(c.driver(&whole, SinkWrite), 0);

    Sink retried;
    int16_t result = 1;
    WithScript("key x\nkey Enter\n", [&] { result = c.driver(&retried, SinkWrite); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(retried.bytes == whole.bytes);

    Sink cancelled;
    WithScript("key x\nkey a\nkey Enter\n", [&] { result = c.driver(&cancelled, SinkWrite); });
    EXPECT_EQ(result, -1);
    std::string tail = c.cancelledTail;
    ASSERT_LT(cancelled.bytes.size(), whole.bytes.size());
    if (!tail.empty()) {
      EXPECT_EQ(cancelled.bytes.substr(cancelled.bytes.size() - tail.size()), tail);
    }
    // Up to the cancel, the output is that of the whole print.
    size_t common = cancelled.bytes.size() - tail.size();
    EXPECT_TRUE(cancelled.bytes.compare(0, common, whole.bytes, 0, common) == 0);
    EXPECT_EQ(cancelled.bytes.find("\x1b*rB\r\n\n\n"), std::string::npos);
    EXPECT_EQ(KeyBufferCount(), 0);
    FreeHalftone();
  }
}

// A print looks for keys as it goes and at its end, and never idles in those looks.
TEST_F(Drivers, APrintNeverIdles) {
  ShowPicture(testpic::MapLike());
  Prepare(WriteTiff);
  IdlePolls polls;
  Sink sink;
  ASSERT_EQ(WriteTiff(&sink, SinkWrite), 0);
  EXPECT_FALSE(polls.atWork.empty());
  EXPECT_EQ(polls.Idle(), 0);
}

}  // namespace
}  // namespace printtest
