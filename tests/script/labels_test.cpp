#include "script/labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/kit/kit_test_util.h"
#include "script/map_fixture.h"
#include "script/mapgroups.h"

namespace {

class LabelsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // Every pixel's neighbours differ, so a pixel put back in the wrong place shows.
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) SetScreenPixel(x, y, (x * 7 + y * 3 + (x ^ y)) & 15);
    }
  }
  static int LabelCount() {
    int n = 0;
    for (Hotspot* h = globalHotspots; h; h = h->next) n += h->name[0] != '_';
    return n;
  }
  static Hotspot* LastLabel() {
    Hotspot* last = nullptr;
    for (Hotspot* h = globalHotspots; h; h = h->next) last = h;
    return last;
  }
};

TEST_F(LabelsTest, LabelLines) {
  struct Case {
    const char* line;
    int16_t status;
    Rect rect;  // when a label is made
  } cases[] = {
      {"label 20 10 100 50 Boise", 0, {20, 10, 100, 50}},
      {"label 100 50 20 10 Boise", 0, {20, 10, 100, 50}},
      {"label 100 10 20 50 \"Salt Lake City\"", 0, {20, 10, 100, 50}},
      {"label 5 5 5 5 Dot", 0, {5, 5, 5, 5}},
      {"label 20 10 100 x Boise", -1, {}},
      {"label 20 10 100 50", -1, {}},
      {"label 20 10", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PurgeGlobalHotspots();
    EXPECT_EQ(Run(c.line), c.status);
    ASSERT_EQ(LabelCount(), c.status == 0 ? 1 : 0);
    if (c.status != 0) continue;
    Hotspot* h = LastLabel();
    EXPECT_EQ(h->rect.left, c.rect.left);
    EXPECT_EQ(h->rect.top, c.rect.top);
    EXPECT_EQ(h->rect.right, c.rect.right);
    EXPECT_EQ(h->rect.bottom, c.rect.bottom);
    EXPECT_EQ(h->enter, ShowLabelName);
    EXPECT_EQ(h->leave, HideLabelName);
    EXPECT_EQ(h->click, SwitchGrp);
  }
}

TEST_F(LabelsTest, ClearLabelsKeepsTheProgramsOwn) {
  Run("label 20 10 100 50 Boise");
  Run("label 20 60 100 90 _Mine");
  EXPECT_EQ(Run("clearlabels"), 0);
  EXPECT_EQ(LabelCount(), 0);
  EXPECT_STREQ(LastLabel()->name, "_Mine");
}

// The outline and the name box appear on entry, and leaving puts every pixel back, wherever
// the label lies and however large it is.
TEST_F(LabelsTest, ShowAndHideRestoreTheScreen) {
  struct Case {
    const char* name;
    Rect rect;
  } cases[] = {
      {"inside the map", {100, 100, 200, 150}},
      {"one pixel", {300, 200, 300, 200}},
      {"off the left and top", {-50, -20, 40, 60}},
      {"off the right and bottom", {600, 300, 700, 400}},
      {"the whole screen", {0, 0, 639, 349}},
      {"beyond every edge", {-30000, -30000, 30000, 30000}},
      {"under the name box", {0, 330, 60, 349}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PurgeGlobalHotspots();
    std::vector<uint8_t> before = ScreenCopy();
    std::string line = "label " + std::to_string(c.rect.left) + " " + std::to_string(c.rect.top) +
                       " " + std::to_string(c.rect.right) + " " + std::to_string(c.rect.bottom) +
                       " \"Twin Falls\"";
    ASSERT_EQ(Run(line.c_str()), 0);
    // A point of the label on the screen, away from its edges where it can be.
    int x = std::clamp((c.rect.left + c.rect.right) / 2, 0, 639);
    int y = std::clamp((c.rect.top + c.rect.bottom) / 2, 0, 349);
    Report(x, y);
    Pass();
    ASSERT_EQ(curHotspot, LastLabel());
    if (c.rect.left >= 0) {
      EXPECT_EQ(ScreenPixel(c.rect.left, std::max<int>(c.rect.top, 0)), 0) << "the outline";
    }
    if (c.rect.right <= 639) {
      EXPECT_EQ(ScreenPixel(c.rect.right, std::min<int>(c.rect.bottom, 349)), 0) << "the outline";
    }
    EXPECT_EQ(ScreenPixel(0, 329), 0) << "the name box's frame";
    EXPECT_EQ(ScreenPixel(2, 331), 15) << "the name box";
    EXPECT_EQ(nameBox.right, StringWidth(" Twin Falls ") + 8);
    // Some labels cover every point: a disabled label is left where the pointer stands.
    LastLabel()->flags |= kHotspotDisabled;
    Report(x, y);
    Pass();
    EXPECT_EQ(curHotspot, nullptr);
    EXPECT_TRUE(ScreenCopy() == before);
  }
}

TEST_F(LabelsTest, NothingShowsWhileTheTextWindowIsOpen) {
  Run("label 100 200 300 300 Boise");
  TextPutString("a message\n");
  ShowTextWindow("SetMap()", nullptr);
  std::vector<uint8_t> before = ScreenCopy();
  Report(150, 250);
  Pass();
  EXPECT_TRUE(ScreenCopy() == before);
  // The window goes while the pointer stays on the label: leaving then puts nothing back.
  CloseTextWindow();
  before = ScreenCopy();
  Report(150, 250);
  Pass();
  Report(639, 14);
  Pass();
  EXPECT_TRUE(ScreenCopy() == before);
  // Closed without TextReset (as the Print title does), the window still gives workBufB back.
  ASSERT_NE(workBufB, nullptr);
  Report(150, 250);
  Pass();
  EXPECT_EQ(ScreenPixel(2, 331), 15) << "the name box";
}

}  // namespace
