/*
 * Checks the list of Hotspots that belong to no Window: which one a point hits, how long a name
 * may be, what a purge keeps and what a failed allocation leaves. Make passes a null Window, so
 * its Hotspots join globalHotspots, which the tests read directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos/errors.h"
#include "support/app_fixture.h"

namespace {

using HotspotTest = AppTest;

Hotspot* Make(const char* name, int l, int t, int r, int b) {
  Rect rect;
  SetRect(&rect, l, t, r, b);
  return NewHotspot(name, nullptr, &rect);
}

TEST_F(HotspotTest, FirstCreatedWinsTheOverlap) {
  Hotspot* first = Make("first", 0, 0, 100, 100);
  Make("second", 50, 50, 150, 150);
  // 60,60 lies in both rectangles, so the order of the list decides.
  Point pt{60, 60};
  EXPECT_EQ(HitHotspot(globalHotspots, &pt), first);
  Point edge{100, 100};
  EXPECT_EQ(HitHotspot(globalHotspots, &edge), first) << "edges are inside";
}

TEST_F(HotspotTest, NameIsCutTo32Characters) {
  // Of these 40 characters, A to Z and 0 to 5 make up the 32 that are kept; the buffer has one
  // more for the terminator.
  Hotspot* h = Make("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", 0, 0, 1, 1);
  char name[kHotspotNameLength + 1];
  EXPECT_STREQ(HotspotName(h, name), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

TEST_F(HotspotTest, PurgeKeepsTitlesInOrderAndClosesThePullDown) {
  Hotspot* text = Make("_Text", 0, 0, 40, 13);
  Make("Albany", 100, 100, 120, 110);
  Hotspot* quit = Make("_Quit", 600, 0, 639, 13);
  Make("Boston", 200, 100, 220, 110);
  pullWindow = wopen("Pull", 10, 14, 50, 50);
  ASSERT_NE(pullWindow, nullptr);
  curHotspot = text;

  // The two titles are kept and the two cities between and after them go, so text must be linked
  // directly to quit.
  PurgeGlobalHotspots();
  EXPECT_EQ(globalHotspots, text);
  EXPECT_EQ(text->next, quit);
  EXPECT_EQ(quit->next, nullptr);
  Hotspot* chicago = Make("Chicago", 300, 100, 320, 110);
  EXPECT_EQ(quit->next, chicago) << "a new one goes after the last one kept";
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_EQ(windowList, nullptr);
  EXPECT_EQ(curHotspot, nullptr);
}

TEST_F(HotspotTest, AllocationFailureGivesNone) {
  Rect r{0, 0, 1, 1};
  DosFailAllocation(1);
  EXPECT_EQ(NewHotspot("x", nullptr, &r), nullptr);
  EXPECT_EQ(globalHotspots, nullptr);
}

}  // namespace
