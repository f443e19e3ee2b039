/*
 * Checks the arithmetic between the 640 x 350 screen and the window with fixed numbers and no SDL
 * window. The tests follow the chain: a view is fitted into the output at 4:3, the pointer picture
 * is placed in that view, and pointer positions are converted from screen to window and back.
 */
#include "platform/sdl/view.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest looks for PrintTo in the namespace of its argument, so it has to stay outside the
// unnamed one below.
void PrintTo(const View& v, std::ostream* os) {
  *os << "{" << v.x << ", " << v.y << ", " << v.w << ", " << v.h << "}";
}

namespace {

TEST(SdlView, FitsTheDisplayShapeCentred) {
  enum class Steps { Any, Whole };
  struct Case {
    const char* name;
    Steps steps;
    int outW, outH;
    View expected;
  };
  // For 1920 x 1080 the height decides: 1080 / 480 is 2.25, the width 1440, and 240 is left on
  // either side. For 1900 x 1430 in whole steps 2.97 drops to 2, leaving margins of 310 and 235.
  const Case cases[] = {
      {"exact", Steps::Any, 640, 480, {0, 0, 640, 480}},
      {"wide screen: bars left and right", Steps::Any, 1920, 1080, {240, 0, 1440, 1080}},
      {"tall window: bars above and below", Steps::Any, 640, 1000, {0, 260, 640, 480}},
      {"whole: exact", Steps::Whole, 1280, 960, {0, 0, 1280, 960}},
      {"whole: not quite 3 times stays 2, centred",
       Steps::Whole,
       1900,
       1430,
       {310, 235, 1280, 960}},
      {"whole: full HD", Steps::Whole, 1920, 1080, {320, 60, 1280, 960}},
      {"whole: smaller than once is fitted", Steps::Whole, 320, 240, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View v = c.steps == Steps::Whole ? FitViewWhole(c.outW, c.outH, 640, 480)
                                     : FitView(c.outW, c.outH, 640, 480);
    EXPECT_EQ(v, c.expected);
  }
}

TEST(SdlView, PointerPixelsAreWholeWindowPixels) {
  struct Case {
    const char* name;
    View view;
    View expected;  // for the hot spot 1, 2 on screen pixel 100, 175
  };
  // The hot spot's window point comes first, then the picture steps back by the hot spot times the
  // rounded pixel size. At 1280 x 960, row 175 is at 480 and rows are 2.74, rounded to 3, so the
  // top is 480 - 6 = 474.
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
    EXPECT_EQ(v, c.expected);
  }
}

TEST(SdlView, PointerPositionsRoundTripAndClamp) {
  // Both views are at least as large as the screen, so no two screen pixels share a window pixel
  // and the way back is exact.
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
    // The first column past the right edge and the row just above the top, both outside the view
    // by one pixel, go to the nearest screen pixel.
    ScreenPointOf(v, 640, 350, v.x + v.w, v.y - 1, &sx, &sy);
    EXPECT_EQ(sx, 639);
    EXPECT_EQ(sy, 0);
  }
}

}  // namespace
