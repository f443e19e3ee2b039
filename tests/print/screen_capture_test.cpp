#include "print/screen_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ega/graphics_controller.h"

#include "print_fixture.h"

namespace printtest {
namespace {

class ScreenCapture : public PrintTest {};

// Every colour index comes back from the four planes, at every bit of a byte, pixel by pixel
// and row by row; a row read leaves Read Map Select at plane 0.
TEST_F(ScreenCapture, ReadsTheColourOfEachPixel) {
  std::vector<uint8_t> px(640 * 350);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
  ShowPicture(px);
  ReadScreenPixel(-1, -1);
  uint8_t row[kCaptureWidth];
  for (int16_t y = 0; y < 350; ++y) {
    for (int16_t x = 0; x < 640; ++x)
      ASSERT_EQ(ReadScreenPixel(x, y), px[y * 640 + x]) << x << "," << y;
    ReadScreenRow(y, row);
    ASSERT_TRUE(std::equal(row, row + kCaptureWidth, px.begin() + y * 640)) << "row " << y;
  }
  EXPECT_EQ(GcReadMapSelect() & 3, 0);
}

// The cache serves what it read until it is emptied: drivers empty it before they start.
TEST_F(ScreenCapture, CacheIsEmptiedByANegativePlace) {
  ShowColour(3);
  EXPECT_EQ(ReadScreenPixel(-1, -1), 0);
  EXPECT_EQ(ReadScreenPixel(100, 20), 3);
  ShowColour(12);
  EXPECT_EQ(ReadScreenPixel(101, 20), 3);  // same byte, from the cache
  EXPECT_EQ(ReadScreenPixel(-1, 0), 0);
  EXPECT_EQ(ReadScreenPixel(101, 20), 12);
}

}  // namespace
}  // namespace printtest
