// Raster ops, patterns, lines, rectangles, round rectangles and scrolling on the 4-plane screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit_test_util.h"

namespace {

// Builds on ScreenTest, whose SetUp starts the default screen and a fresh port before each test;
// the helpers fill the whole screen and read back boxes of it as text.
class KitRaster : public ScreenTest {
 protected:
  // Ends in PenNormal, so a pen colour, raster op or pattern set before the call is lost. Tests
  // set their own pen after it.
  void FillScreen(int color) {
    Rect all;
    ScreenRect(&all);
    PenColor(color);
    FillRect(&all, kPatPen);
    PenNormal();
  }

  // Pixels of the box x0..x1, y0..y1 as rows of '#' (not `background`) and '.'.
  std::vector<std::string> Picture(int x0, int y0, int x1, int y1, int background = 0) {
    // Both ends of the box count, so Picture(1, 1, 8, 6) gives six rows of eight characters.
    std::vector<std::string> rows;
    for (int y = y0; y <= y1; ++y) {
      std::string row;
      for (int x = x0; x <= x1; ++x) row += ScreenPixel(x, y) != background ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(KitRaster, PenNormalAndSavedState) {
  PenColor(3);
  BackColor(9);
  RasterOp(kOpXor);
  PenPattern(7);
  ErasePattern(2);
  TextMode(kTextInverse);
  MoveTo(12, 34);
  PenState saved;
  SavePenState(&saved);
  PenNormal();
  // A reference into the port, not a copy, so the checks after RestorePenState read the live state
  // again.
  const PenState& pen = CurrentPort()->pen;
  EXPECT_EQ(pen.penColor, -1);
  EXPECT_EQ(pen.rasterOp, kOpReplace);
  EXPECT_EQ(pen.penPattern, kPatPen);
  EXPECT_EQ(pen.erasePattern, kPatBack);
  EXPECT_EQ(pen.textMode, kTextNormal);
  RestorePenState(&saved);
  EXPECT_EQ(pen.penColor, 3);
  EXPECT_EQ(pen.backColor, 9);
  EXPECT_EQ(pen.rasterOp, kOpXor);
  EXPECT_EQ(pen.penPattern, 7);
  EXPECT_EQ(pen.erasePattern, 2);
  EXPECT_EQ(pen.textMode, kTextInverse);
  EXPECT_EQ(pen.pos.x, 12);
  EXPECT_EQ(pen.pos.y, 34);
}

TEST_F(KitRaster, RasterOpTable) {
  // Odd edges, so that masked edge bytes and whole middle bytes are both checked.
  Rect r{3, 2, 90, 4};
  // Ops 4-7 are ops 0-3 with the source inverted first: op 5 with dst 6 and src 3 makes 6 | 12 =
  // 14.
  for (int op = 0; op < 8; ++op) {
    for (int dst : {0x0, 0x6, 0xF}) {
      for (int src : {0x3, 0xC}) {
        SCOPED_TRACE(testing::Message() << "op " << op << " dst " << dst << " src " << src);
        FillScreen(dst);
        PenColor(src);
        RasterOp(op);
        PaintRect(&r);
        int want = RasterOpResult(op, dst, src);
        // x 3 lies inside byte 0 and x 90 inside byte 11, both masked; x 50 lies in a byte that is
        // covered whole.
        EXPECT_EQ(ScreenPixel(3, 2), want);
        EXPECT_EQ(ScreenPixel(50, 3), want);
        EXPECT_EQ(ScreenPixel(90, 4), want);
        // These neighbours share their bytes with the rectangle's edges, so an edge mask one bit
        // too wide would change them.
        EXPECT_EQ(ScreenPixel(2, 3), dst);
        EXPECT_EQ(ScreenPixel(91, 3), dst);
        // Row 10 lies below the rectangle and still holds dst, so the line is due the same result
        // as the fill.
        MoveTo(3, 10);
        LineTo(60, 10);
        EXPECT_EQ(ScreenPixel(30, 10), want) << "LineTo";
        // Puts the raster op back to replace before the next round fills the screen.
        PenNormal();
      }
    }
  }
}

TEST_F(KitRaster, PatternsMixPenAndBackColours) {
  PenColor(12);
  BackColor(3);
  Rect r{0, 0, 15, 15};
  FillRect(&r, kPatBack);
  EXPECT_EQ(ScreenPixel(7, 7), 3);
  FillRect(&r, kPatPen);
  EXPECT_EQ(ScreenPixel(7, 7), 12);
  // The grey is aligned to the screen, not to the rectangle or the port: two fills that meet,
  // one of them through a port at an odd origin, make one checkerboard.
  Rect a{101, 41, 130, 60};
  FillRect(&a, kPatGrey);
  MovePortTo(3, 5);
  Rect b{128, 36, 150, 55};  // screen 131..153, 41..60
  FillRect(&b, kPatGrey);
  MovePortTo(0, 0);
  int pen = 0;
  for (int y = 41; y <= 60; ++y) {
    for (int x = 101; x <= 153; ++x) {
      // The pen colour belongs where x + y is even on the screen: (101, 41) sums to 142 and is 12,
      // its right neighbour is 3. The column pair 130 and 131 is where the two fills meet.
      ASSERT_EQ(ScreenPixel(x, y), (x + y) % 2 == 0 ? 12 : 3) << x << "," << y;
      pen += ScreenPixel(x, y) == 12;
    }
  }
  // The fills cover 53 columns by 20 rows, 1060 pixels. Odd rows and even rows start on opposite
  // colours, so the pen gets exactly half, 530.
  EXPECT_EQ(pen, 53 * 20 / 2);
}

TEST_F(KitRaster, GreyOrOverDarkGivesHalfLight) {
  // The disabled look: pattern 3 ORed over what is there.
  FillScreen(0);
  PenPattern(kPatGrey);
  RasterOp(kOpOr);
  Rect r{0, 0, 7, 1};
  PaintRect(&r);
  // Picture shows every colour but 0 as '#', so this checks where the dots fall and not which
  // colour they have.
  EXPECT_EQ(Picture(0, 0, 7, 1), (std::vector<std::string>{"#.#.#.#.", ".#.#.#.#"}));
}

TEST_F(KitRaster, InvertFlipsEveryBitAndUndoes) {
  FillScreen(5);
  Rect r{10, 10, 20, 20};
  InvertRect(&r);
  // Colour 5 is 0101 over the four planes, and flipping each bit gives 1010, which is 10. The
  // pixel at x 21 is the first past the right edge and keeps its 5.
  EXPECT_EQ(ScreenPixel(15, 15), 10);
  EXPECT_EQ(ScreenPixel(21, 15), 5);
  InvertRect(&r);
  EXPECT_EQ(ScreenPixel(15, 15), 5);
}

TEST_F(KitRaster, LinesMoveThePenAndDrawBothEnds) {
  PenColor(15);
  MoveTo(10, 20);
  LineTo(20, 25);
  EXPECT_EQ(CurrentPort()->pen.pos.x, 20);
  EXPECT_EQ(CurrentPort()->pen.pos.y, 25);
  EXPECT_EQ(ScreenPixel(10, 20), 15);
  EXPECT_EQ(ScreenPixel(20, 25), 15);
  for (int x = 10; x <= 20; ++x) {  // a shallow line: exactly one pixel per column
    int n = 0;
    for (int y = 15; y <= 30; ++y) n += ScreenPixel(x, y) == 15;
    EXPECT_EQ(n, 1) << x;
  }
  // A vertical line drawn upwards covers both its ends, y 10 and y 5, and touches neither
  // neighbour.
  MoveTo(30, 10);
  LineTo(30, 5);
  for (int y = 5; y <= 10; ++y) EXPECT_EQ(ScreenPixel(30, y), 15);
  EXPECT_EQ(ScreenPixel(30, 4), 0);
  EXPECT_EQ(ScreenPixel(30, 11), 0);
}

TEST_F(KitRaster, XorFrameDrawsEachPixelOnce) {
  PenColor(15);
  RasterOp(kOpXor);
  Rect r{2, 2, 7, 5};
  // A corner drawn by two sides would be XORed twice and fall back to 0, so each corner must
  // belong to one side only.
  FrameRect(&r);
  EXPECT_EQ(Picture(1, 1, 8, 6), (std::vector<std::string>{"........", ".######.", ".#....#.",
                                                           ".#....#.", ".######.", "........"}));
  // The same frame again takes the first one away, since 15 ^ 15 is 0.
  FrameRect(&r);
  EXPECT_EQ(Picture(1, 1, 8, 6), std::vector<std::string>(6, "........"));
}

// Compares each row with its own reverse and with the row equally far from the other end, so one
// pass checks left against right and top against bottom.
bool Symmetric(const std::vector<std::string>& p) {
  for (size_t y = 0; y < p.size(); ++y) {
    std::string mirrored(p[y].rbegin(), p[y].rend());
    if (p[y] != mirrored || p[y] != p[p.size() - 1 - y]) return false;
  }
  return true;
}

TEST_F(KitRaster, RoundRectsAreSymmetric) {
  // The cases hold even and odd sizes, corners larger than the rectangle (30 wide on a width of 9,
  // 16 high on a height of 12) and no corners at all.
  struct Case {
    int width, height, cornerW, cornerH;
  } cases[] = {{40, 28, 16, 16}, {21, 15, 14, 14}, {9, 30, 30, 8}, {60, 12, 16, 16}, {5, 5, 0, 0}};
  PenColor(15);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " corners " << c.cornerW << "x" << c.cornerH);
    // Rectangles include their right and bottom edges, so a width of 40 runs from 100 to 139.
    Rect r{100, 100, static_cast<int16_t>(99 + c.width), static_cast<int16_t>(99 + c.height)};
    // Two pixels more on each side are cleared, so that the rows just above the shape would show a
    // stray write.
    Rect around{98, 98, static_cast<int16_t>(101 + c.width), static_cast<int16_t>(101 + c.height)};
    FillRect(&around, kPatBack);
    FillRoundRect(&r, c.cornerW, c.cornerH, kPatPen);
    std::vector<std::string> fill = Picture(r.left, r.top, r.right, r.bottom);
    EXPECT_TRUE(Symmetric(fill));
    // However large the corners, the middle row must reach both sides.
    EXPECT_EQ(fill[c.height / 2], std::string(c.width, '#'));
    // The corner pixel is cut away only when both corner sizes exceed 1; the 5 x 5 case with
    // corners of 0 stays square.
    EXPECT_EQ(fill[0][0] == '.', c.cornerW > 1 && c.cornerH > 1);
    EXPECT_EQ(Picture(around.left, around.top, around.right, around.top + 1),
              std::vector<std::string>(2, std::string(c.width + 4, '.')));
    // Inverting must cover exactly the filled shape: a pixel that only one of the two calls
    // touched would stay lit. The box is then blank again for the frame.
    InvertRoundRect(&r, c.cornerW, c.cornerH);
    EXPECT_EQ(Picture(r.left, r.top, r.right, r.bottom),
              std::vector<std::string>(c.height, std::string(c.width, '.')));

    FrameRoundRect(&r, c.cornerW, c.cornerH);
    std::vector<std::string> frame = Picture(r.left, r.top, r.right, r.bottom);
    EXPECT_TRUE(Symmetric(frame));
    // The outline is the fill's border: the fill pixels with a side on a pixel outside.
    auto outside = [&](int x, int y) {
      // The bounds are tested first, so that fill is never indexed past its edges.
      return x < 0 || y < 0 || x >= c.width || y >= c.height || fill[y][x] == '.';
    };
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        bool border =
            outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
        // Only the four sides count: a fill pixel that meets the outside just diagonally is not
        // part of the outline.
        EXPECT_EQ(frame[y][x] == '#', !outside(x, y) && border) << x << "," << y;
      }
    }
  }
}

// The text view moves all but the band that leaves its area, and relies on the pixels landing
// outside the rectangle it names.
TEST_F(KitRaster, ScrollRectMovesThePixelsAndErasesWhatTheyLeave) {
  // The rectangle is 33 columns by 24 rows. A shift of 40 columns moves the pixels clear of it,
  // and one of -200 rows takes them off the top of the screen, so in both cases all of it is
  // erased.
  struct Case {
    int dx, dy, erasePattern;
  } cases[] = {{3, -2, kPatBack}, {-9, 0, kPatPen},  {0, 14, kPatPen},
               {-1, 5, kPatBack}, {40, 0, kPatBack}, {0, -200, kPatPen}};
  const Rect r{13, 7, 45, 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // The ground can be worked out again from the coordinates, so the check needs no copy of the
    // old screen.
    auto colour = [](int x, int y) { return (x * 7 + y * 3 + (x ^ y)) & 15; };
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) SetScreenPixel(x, y, colour(x, y));
    }
    PenNormal();
    PenColor(9);
    BackColor(4);
    ErasePattern(c.erasePattern);
    ScrollRect(&r, c.dx, c.dy);
    int erased = c.erasePattern == kPatPen ? 9 : 4;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        Point p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        Point from{static_cast<int16_t>(x - c.dx), static_cast<int16_t>(y - c.dy)};
        // The order matters: a pixel that arrives from inside the rectangle wins, even where it
        // lands outside; then what is left of the rectangle is erased; the rest stays. For the
        // shift 3, -2, (48, 28) takes the colour of (45, 30), while (13, 7) would come from (10,
        // 9), outside, and is erased to 4.
        int want = PtInRect(&from, &r) ? colour(from.x, from.y)
                   : PtInRect(&p, &r)  ? erased
                                       : colour(x, y);
        ASSERT_EQ(ScreenPixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST_F(KitRaster, OnlyScreenWritesMarkTheScreenChanged) {
  GuardedBitmap mem(16, 16, 4);
  Rect r{0, 0, 5, 5};
  // Clears whatever marked the screen before. The memory bitmap has to be painted first, since a
  // mark made by the screen would hide whether it made one too.
  EgaClearDirty();
  PortBitmap(mem.bitmap());
  PaintRect(&r);
  EXPECT_FALSE(EgaDirty());
  PortBitmap(ScreenBitmap());
  PaintRect(&r);
  EXPECT_TRUE(EgaDirty());
}

}  // namespace
