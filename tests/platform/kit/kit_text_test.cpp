#include <gtest/gtest.h>

#include <string>

#include "kit_test_util.h"

namespace {

class KitText : public ScreenTest {
 protected:
  // Checks the cell at x, baseline y against the glyph: `fore` where its bits are set.
  void ExpectCell(int x, int y, uint8_t c, int fore, int back) {
    const uint8_t* rows = GlyphRows(c);
    for (int r = 0; r < kCharHeight; ++r) {
      for (int b = 0; b < kCharWidth; ++b) {
        int want = (rows[r] >> (7 - b)) & 1 ? fore : back;
        ASSERT_EQ(ScreenPixel(x + b, y - kCharAscent + r), want) << "row " << r << " col " << b;
      }
    }
  }
};

TEST_F(KitText, Widths) {
  EXPECT_EQ(CharWidth('W'), 8);
  EXPECT_EQ(CharWidth(15), 8);
  EXPECT_EQ(StringWidth(""), 0);
  EXPECT_EQ(StringWidth(" Press RETURN "), 14 * 8);
  EXPECT_EQ(StringWidth(std::string(300, 'x').c_str()), 255 * 8);
}

TEST_F(KitText, GlyphsOfTheFont) {
  auto blank = [](uint8_t c) {
    const uint8_t* g = GlyphRows(c);
    for (int r = 0; r < kCharHeight; ++r) {
      if (g[r]) return false;
    }
    return true;
  };
  for (int c : {int{'A'}, int{'g'}, int{'~'}, int{'0'}, 0x82, 0xB0, 0xDB})
    EXPECT_FALSE(blank(static_cast<uint8_t>(c))) << c;
  for (int c : {0, 1, 13, int{' '}, 127}) EXPECT_TRUE(blank(static_cast<uint8_t>(c))) << c;
  // 15 and 14 mark the scroll buttons: an up mark, wider at the bottom, and its mirror image.
  const uint8_t* up = GlyphRows(15);
  const uint8_t* down = GlyphRows(14);
  int first = 0;
  while (!up[first]) ++first;
  EXPECT_LT(up[first], up[first + 1]);
  for (int r = 0; r < kCharHeight; ++r) EXPECT_EQ(up[r], down[kCharHeight - 1 - r]);
  // The lines of text fit rows of 14 pixels: nothing above the row top.
  EXPECT_EQ(GlyphRows('A')[0], 0);
}

TEST_F(KitText, ModesAndPen) {
  PenColor(14);
  BackColor(1);
  MoveTo(101, 30);  // not on a byte boundary
  DrawChar('A');
  ExpectCell(101, 30, 'A', 14, 1);
  EXPECT_EQ(CurrentPort()->pen.pos.x, 109);
  EXPECT_EQ(CurrentPort()->pen.pos.y, 30);
  TextMode(kTextInverse);
  DrawString("g\x0f");
  ExpectCell(109, 30, 'g', 1, 14);
  ExpectCell(117, 30, 15, 1, 14);
  EXPECT_EQ(CurrentPort()->pen.pos.x, 125);
  EXPECT_EQ(ScreenPixel(125, 25), 0);  // nothing past the last cell
  EXPECT_EQ(ScreenPixel(100, 25), 0);
}

// Text modes 0-7: bits 0-1 combine the glyph cell with the screen as the raster ops do (replace,
// OR, XOR, AND), bit 2 swaps pen and background colour. Cells start at odd bit positions.
TEST_F(KitText, EveryTextModeCombinesTheCell) {
  auto under = [](int x, int y) { return (x * 7 + y * 3) % 16; };
  const int fore = 10, back = 5;  // 1010 and 0101: every bit differs between them
  for (int mode = 0; mode < 8; ++mode) {
    for (int x0 : {101, 203, 307}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " at x " << x0);
      for (int y = 15; y < 35; ++y) {
        for (int x = x0 - 8; x < x0 + 24; ++x) SetScreenPixel(x, y, under(x, y));
      }
      PenColor(fore);
      BackColor(back);
      TextMode(mode);
      MoveTo(x0, 30);
      DrawString("Ag");
      for (int y = 15; y < 35; ++y) {
        for (int x = x0 - 8; x < x0 + 24; ++x) {
          int want = under(x, y);
          int col = x - x0, row = y - (30 - kCharAscent);
          if (col >= 0 && col < 2 * kCharWidth && row >= 0 && row < kCharHeight) {
            uint8_t bits = GlyphRows(col < kCharWidth ? 'A' : 'g')[row];
            bool ink = (bits >> (7 - col % kCharWidth)) & 1;
            int cell = ink == !(mode & 4) ? fore : back;
            want = RasterOpResult(mode & 3, want, cell);
          }
          ASSERT_EQ(ScreenPixel(x, y), want) << x << "," << y;
        }
      }
      PenNormal();
    }
  }
}

TEST_F(KitText, LongStringsStopAt255) {
  MoveTo(0, 20);
  DrawString(std::string(300, 'x').c_str());
  EXPECT_EQ(CurrentPort()->pen.pos.x, 255 * 8);
}

}  // namespace
