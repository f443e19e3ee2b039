#include "platform/sdl/view.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlView, FitsTheDisplayShapeCentred) {
  struct Case {
    const char* name;
    int outW, outH;
    View expected;
  };
  const Case cases[] = {
      {"exact", 640, 480, {0, 0, 640, 480}},
      {"wide screen: bars left and right", 1920, 1080, {240, 0, 1440, 1080}},
      {"tall window: bars above and below", 640, 1000, {0, 260, 640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = FitView(c.outW, c.outH, 640, 480);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.w, c.expected.w);
    EXPECT_EQ(v.h, c.expected.h);
  }
}

TEST(SdlView, GivenScaleKeepsWholeMultiples) {
  struct Case {
    const char* name;
    int outW, outH;
    View expected;
  };
  const Case cases[] = {
      {"exact", 1280, 960, {0, 0, 1280, 960}},
      {"not quite 3 times: stays at 2, centred", 1900, 1430, {310, 235, 1280, 960}},
      {"full HD", 1920, 1080, {320, 60, 1280, 960}},
      {"smaller than once: fitted", 320, 240, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = FitViewWhole(c.outW, c.outH, 640, 480);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.w, c.expected.w);
    EXPECT_EQ(v.h, c.expected.h);
  }
}

TEST(SdlView, PointerPixelsAreWholeWindowPixels) {
  struct Case {
    const char* name;
    View view;
    View expected;  // for the hot spot 1, 2 on screen pixel 100, 175
  };
  const Case cases[] = {
      {"640 x 480: rows of 1.37 window pixels, pointer rows of 1",
       {0, 0, 640, 480},
       {99, 238, 16, 16}},
      {"twice: columns of 2, rows of 3", {0, 0, 1280, 960}, {198, 474, 32, 48}},
      {"odd size with bars", {100, 10, 1000, 700}, {254, 356, 32, 32}},
      {"smaller than the screen: never below one pixel", {0, 0, 320, 240}, {49, 118, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = PointerView(c.view, 640, 350, 100, 175, 1, 2, 16);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.w, c.expected.w);
    EXPECT_EQ(v.h, c.expected.h);
  }
}

TEST(SdlView, PointerPositionsRoundTripAndClamp) {
  for (View v : {FitView(640, 480, 640, 480), FitView(1920, 1080, 640, 480)}) {
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        int wx, wy, sx, sy;
        WindowPointOf(v, 640, 350, x, y, &wx, &wy);
        ScreenPointOf(v, 640, 350, wx, wy, &sx, &sy);
        ASSERT_EQ(sx, x);
        ASSERT_EQ(sy, y);
      }
    }
    int sx, sy;
    ScreenPointOf(v, 640, 350, -5, 5000, &sx, &sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 349);
    ScreenPointOf(v, 640, 350, v.x + v.w, v.y - 1, &sx, &sy);
    EXPECT_EQ(sx, 639);
    EXPECT_EQ(sy, 0);
  }
}

}  // namespace
