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
