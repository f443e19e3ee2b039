// The dots each printer driver prints for a map-like picture, read back through
// atlas16-printview and compared with the halftone of every pixel.
#include <gtest/gtest.h>

#include <functional>

#include "platform/png_screenshot.h"
#include "print/screen_capture.h"
#include "print_fixture.h"

namespace printtest {
namespace {

const std::string kPrintView = std::string(ATLAS16_TOOLS_DIR) + "/atlas16-printview";

// Where dot d of dot row r of the cell of screen pixel x, y lands on the preview.
using DotPlace = std::function<void(int x, int y, int r, int d, int* px, int* py)>;

struct Printer {
  const char* name;
  int16_t (*setup)();
  GreyOutput grey;
  int16_t levels;
  int16_t (*driver)(void*, OutputFn);
  DotPlace place;
};

const Printer kPrinters[] = {
    // Six line feeds of 36/216 inch; dot row k of the picture lies 3/216 inch below the top pin
    // of the first band.
    {"epson", SetupHalftoneDotMatrix, GreyOutput::DotMatrix, 9, PrintEpson,
     [](int x, int y, int r, int d, int* px, int* py) {
       *px = 3 * x + d;
       *py = 6 * 36 + 3 + 3 * (y - 14) + r;
     }},
    // 200 empty raster rows, then four rows per screen row after 30 zero bytes.
    {"laserjet", SetupHalftoneLaser, GreyOutput::LaserJet, 14, PrintLaserJet,
     [](int x, int y, int r, int d, int* px, int* py) {
       *px = 30 * 8 + 3 * x + d;
       *py = 200 + 4 * (y - 14) + r;
     }},
    // Nine line feeds of 16 rows; raster row x runs from screen row 349 up after 13 zero bytes.
    {"thinkjet", SetupHalftoneThinkJet, GreyOutput::ThinkJet, 8, PrintThinkJet,
     [](int x, int y, int, int d, int* px, int* py) {
       *px = 13 * 8 + 3 * (349 - y) + d;
       *py = 9 * 16 + x;
     }},
};

class Preview : public PrintTest {};

TEST_F(Preview, DotsAreTheHalftoneOfThePicture) {
  std::vector<uint8_t> picture = testpic::MapLike();
  ShowPicture(picture);
  for (const Printer& p : kPrinters) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(p.setup(), 0);
    BuildGreyMap(p.levels, GreyTable(p.grey, 1));
    Sink sink;
    ASSERT_EQ(p.driver(&sink, SinkWrite), 0);
    auto out = TempPath(std::string(p.name) + ".prn");
    auto png = TempPath(std::string(p.name) + ".png");
    WriteFile(out, sink.bytes);
    ToolRun run = RunTool(kPrintView + " " + out.string() + " " + png.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(ReadPng(png.string(), &pixels, &w, &h, &error)) << error;

    std::vector<uint8_t> expected(static_cast<size_t>(w) * h, 0);
    int outside = 0;
    for (int y = 14; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        int level = greyOfColour[picture[y * 640 + x]];
        for (int r = 0; r < cellRows; ++r) {
          const uint8_t* dots = HalftoneDots(x, y, level, r);
          for (int d = 0; d < 3; ++d) {
            if (!dots[d]) continue;
            int px, py;
            p.place(x, y, r, d, &px, &py);
            if (px < w && py < h) {
              expected[static_cast<size_t>(py) * w + px] = 1;
            } else {
              ++outside;
            }
          }
        }
      }
    }
    EXPECT_EQ(outside, 0);
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      bool ink = (pixels[i] & 0xFFFFFF) == 0;
      if (ink != (expected[i] == 1) && wrong++ < 5) {
        ADD_FAILURE() << "dot at " << i % w << "," << i / w << (ink ? " printed" : " missing");
      }
    }
    EXPECT_EQ(wrong, 0);
    FreeHalftone();
  }
}

// Dots on one pin in neighbouring columns never go out in the same band, even in solid areas.
TEST_F(Preview, EpsonBandsHoldBackNeighbours) {
  ShowPicture(testpic::MapLike());
  ASSERT_EQ(SetupHalftoneDotMatrix(), 0);
  BuildGreyMap(9, GreyTable(GreyOutput::DotMatrix, 1));
  Sink sink;
  ASSERT_EQ(PrintEpson(&sink, SinkWrite), 0);
  const std::string& b = sink.bytes;
  int bands = 0;
  int feed = 0;
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (b[i] != 27) continue;
    if (b[i + 1] == 'J') {
      feed += static_cast<uint8_t>(b[i + 2]);
      i += 2;
    } else if (b[i + 1] == 'Z') {
      size_t n = static_cast<uint8_t>(b[i + 2]) | static_cast<uint8_t>(b[i + 3]) << 8;
      ASSERT_LE(i + 4 + n, b.size());
      ASSERT_LE(n, 1920u);
      for (size_t k = 1; k < n; ++k) {
        ASSERT_EQ(b[i + 4 + k] & b[i + 3 + k], 0) << "band " << bands << " column " << k;
      }
      ++bands;
      i += 3 + n;
    }
  }
  EXPECT_GT(bands, 0);
  EXPECT_EQ(feed, 1014);
}

}  // namespace
}  // namespace printtest
