/*
 * Checks saving screen rectangles to a buffer and writing them back, at various bit alignments,
 * under raster ops, over the screen's edge and through a clip. The fixture fills the screen with a
 * colour computed from each pixel's position, so the expected value of a moved pixel is that of
 * the place it was read from. The tests share one screen while they run through their cases, so a
 * loop that changes it puts the colours back before its next pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit_test_util.h"

namespace {

// Gives a colour from 0 to 15, the same each time for a position: (3, 5) is (111 ^ 505 ^ 15) & 15
// = 9.
int Noise(int x, int y) {
  return ((x * 37) ^ (y * 101) ^ (x * y)) & 15;
}

class KitImage : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) SetScreenPixel(x, y, Noise(x, y));
    }
  }

  // ReadImage is given no length, so the buffer has to be sized by ImageSize for the same
  // rectangle.
  std::vector<uint8_t> Read(const Rect& r) {
    std::vector<uint8_t> buffer(ImageSize(&r));
    ReadImage(&r, buffer.data());
    return buffer;
  }
};

TEST_F(KitImage, Sizes) {
  // Corners are inclusive and each plane's row is rounded up to whole bytes: {0, 0, 8, 1} is 9
  // pixels by 2 rows, so 4 + 2 * 4 * 2 = 20 bytes, or 2 paragraphs of 16. An inverted rectangle
  // takes the 4 header bytes alone. The largest would need over 2^31 bytes and is held at
  // INT32_MAX.
  struct Case {
    Rect r;
    int32_t size, paras;
  } cases[] = {
      {{0, 0, 639, 349}, 4 + 350 * 4 * 80, (4 + 350 * 4 * 80 + 15) / 16},
      {{3, 0, 3, 0}, 4 + 4, 1},
      {{0, 0, 8, 1}, 4 + 2 * 4 * 2, 2},
      {{10, 10, 5, 5}, 4, 1},
      {{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX}, INT32_MAX, (int32_t{INT32_MAX} / 16) + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageSize(&c.r), c.size) << c.r.left << "," << c.r.right;
    EXPECT_EQ(ImageParas(&c.r), c.paras) << c.r.left << "," << c.r.right;
  }
  // A window 200 rows high and 193 to 200 pixels wide needs two strips below 16384 bytes.
  Rect strip{0, 0, 199, 199};
  // 200 rows take 4 + 200 * 4 * 25 = 20004 bytes, or 1251 paragraphs; 100 rows take 10004 bytes,
  // or 626.
  EXPECT_GE(ImageParas(&strip), 1024);
  strip.bottom = 99;
  EXPECT_LT(ImageParas(&strip), 1024);
}

TEST_F(KitImage, RoundTripAtAnyAlignment) {
  // Nine successive left edges cover each of the eight bit positions in a byte.
  for (int x = 0; x < 9; ++x) {
    for (int width : {1, 6, 9, 17, 64, 75}) {
      SCOPED_TRACE(testing::Message() << "x " << x << " width " << width);
      Rect r{static_cast<int16_t>(100 + x), 20, static_cast<int16_t>(99 + x + width), 31};
      std::vector<uint8_t> saved = Read(r);
      Rect all{0, 0, 639, 349};
      FillRect(&all, kPatBack);
      WriteImage(&r, saved.data());
      // The checked area is wider than the largest image, which ends at x = 182 and y = 31, so
      // stray writes at its edges show as well.
      for (int y = 18; y < 34; ++y) {
        for (int px = 95; px < 190; ++px) {
          Point p{static_cast<int16_t>(px), static_cast<int16_t>(y)};
          ASSERT_EQ(ScreenPixel(px, y), PtInRect(&p, &r) ? Noise(px, y) : 0) << px << "," << y;
        }
      }
      for (int y = 0; y < 350; ++y) {
        for (int px = 0; px < 640; ++px) SetScreenPixel(px, y, Noise(px, y));
      }
    }
  }
}

TEST_F(KitImage, WrittenElsewhereWithTheRasterOp) {
  Rect from{3, 5, 40, 9};
  std::vector<uint8_t> saved = Read(from);
  Rect to{205, 100, 242, 104};  // another bit alignment
  WriteImage(&to, saved.data());
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 38; ++x) ASSERT_EQ(ScreenPixel(205 + x, 100 + y), Noise(3 + x, 5 + y));
  }
  // The target already holds the same pixels, so XOR with the saved image must give 0.
  RasterOp(kOpXor);
  WriteImage(&to, saved.data());
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 38; ++x) ASSERT_EQ(ScreenPixel(205 + x, 100 + y), 0);
  }
  EXPECT_EQ(ScreenPixel(204, 100), Noise(204, 100));
  EXPECT_EQ(ScreenPixel(243, 100), Noise(243, 100));
}

// Every raster op, with source and destination at odd bit positions and widths that end inside
// a byte, so that edge bytes, whole middle bytes and the shift between them are all combined.
TEST_F(KitImage, WrittenUnderEveryRasterOp) {
  // The bit positions differ in both directions: 3 to 5 shifts right, 7 to 0 shifts left. The
  // 7-pixel image at 101 still crosses a byte boundary, after x = 103.
  const struct {
    int srcX, dstX, width;
  } placements[] = {{3, 205, 38}, {0, 101, 7}, {5, 300, 75}, {7, 64, 17}};
  for (int op = 0; op < 8; ++op) {
    for (const auto& p : placements) {
      SCOPED_TRACE(testing::Message() << "op " << op << " from x " << p.srcX << " to x " << p.dstX
                                      << " width " << p.width);
      Rect from{static_cast<int16_t>(p.srcX), 5, static_cast<int16_t>(p.srcX + p.width - 1), 9};
      std::vector<uint8_t> saved = Read(from);
      Rect to{static_cast<int16_t>(p.dstX), 100, static_cast<int16_t>(p.dstX + p.width - 1), 104};
      PenNormal();
      RasterOp(op);
      WriteImage(&to, saved.data());
      for (int y = 99; y <= 105; ++y) {
        // Nine pixels on each side take in more than a whole neighbouring byte, so a wrong edge
        // mask would be seen.
        for (int x = p.dstX - 9; x <= p.dstX + p.width + 8; ++x) {
          Point pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
          int want = PtInRect(&pt, &to)
                         ? RasterOpResult(op, Noise(x, y), Noise(p.srcX + x - p.dstX, 5 + y - 100))
                         : Noise(x, y);
          ASSERT_EQ(ScreenPixel(x, y), want) << x << "," << y;
          // Restores the pixel for the next op, whose expected result again starts from the
          // original colour.
          SetScreenPixel(x, y, Noise(x, y));
        }
      }
    }
  }
}

TEST_F(KitImage, OffScreenPixelsReadAsZeroAndAreNotWritten) {
  Rect r{-5, 345, 12, 354};  // off the left and the bottom
  std::vector<uint8_t> saved = Read(r);
  Rect back{100, 100, 117, 109};
  WriteImage(&back, saved.data());
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 18; ++x) {
      // The rectangle starts 5 pixels left of the screen and its row 5 would be y = 350, so the
      // image has screen content from column 5 and in rows 0 to 4.
      bool on = x >= 5 && y < 5;
      ASSERT_EQ(ScreenPixel(100 + x, 100 + y), on ? Noise(x - 5, 345 + y) : 0) << x << "," << y;
    }
  }
  // Written back where it came from, only the on-screen part lands.
  Rect all{0, 0, 639, 349};
  FillRect(&all, kPatPen);
  WriteImage(&r, saved.data());
  EXPECT_EQ(ScreenPixel(0, 345), Noise(0, 345));
  EXPECT_EQ(ScreenPixel(12, 349), Noise(12, 349));
  EXPECT_EQ(ScreenPixel(13, 349), 15);
  Rect gone{700, 400, 720, 410};
  std::vector<uint8_t> none = Read(gone);
  // The first 4 bytes are the header, not pixels.
  for (size_t i = 4; i < none.size(); ++i) ASSERT_EQ(none[i], 0);
}

TEST_F(KitImage, WriteImageIsClippedToThePort) {
  Rect r{0, 0, 31, 15};
  std::vector<uint8_t> saved = Read(r);
  Rect all{0, 0, 639, 349};
  FillRect(&all, kPatBack);
  // The image is read before the port moves, since rectangles are relative to the port. Afterwards
  // the clip's 4 to 20 across means screen x 304 to 320, and its 4 to 10 down means y 204 to 210.
  MovePortTo(300, 200);
  Rect clip{4, 4, 20, 10};
  ClipRect(&clip);
  WriteImage(&r, saved.data());
  for (int y = 195; y < 220; ++y) {
    for (int x = 295; x < 335; ++x) {
      bool in = x >= 304 && x <= 320 && y >= 204 && y <= 210;
      ASSERT_EQ(ScreenPixel(x, y), in ? Noise(x - 300, y - 200) : 0) << x << "," << y;
    }
  }
}

}  // namespace
