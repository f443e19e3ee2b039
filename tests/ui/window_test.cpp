/*
 * Checks that wopen saves the pixels a window covers and wclose puts them back, and that both keep
 * the window list, the pointer level and the current window and Hotspot in step. A failed open
 * returns null and dosErrno tells the cases apart: kEExists for a name in use, kENoMemory for a
 * failed allocation, unchanged for a window too large to save.
 */
#include <gtest/gtest.h>

#include "core/mainloop.h"
#include "platform/dos/errors.h"
#include "support/app_fixture.h"
#include "ui/current.h"

namespace {

using WindowTest = AppTest;

// The bound is tested first, so that a window using all kMaxStrips entries is not read past the
// end of the array.
int StripCount(const Window* w) {
  int n = 0;
  while (n < kMaxStrips && w->saved[n]) ++n;
  return n;
}

TEST_F(WindowTest, NamesAreUniqueAmongOpenWindows) {
  Window* first = wopen("Pull", 10, 20, 50, 50);
  ASSERT_NE(first, nullptr);
  dosErrno = 0;
  EXPECT_EQ(wopen("Pull", 100, 20, 50, 50), nullptr);
  EXPECT_EQ(dosErrno, kEExists);
  EXPECT_STREQ(DosErrorText(dosErrno), "File already exists");
  wclose(first);
  EXPECT_NE(wopen("Pull", 100, 20, 50, 50), nullptr);
}

TEST_F(WindowTest, LargeWindowsAreSavedInEqualStrips) {
  // 200 pixels wide: 25 bytes a plane row, 100 bytes a row; 200 rows take over 16384 bytes.
  Window* a = wopen("a", 0, 14, 200, 200);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(StripCount(a), 2);
  EXPECT_EQ(RectHeight(a->stripRect[0]), 100);
  EXPECT_EQ(RectHeight(a->stripRect[1]), 100);
  wclose(a);

  // The odd row goes to the first strip: 201 rows split as 101 and 100. The last strip's bottom is
  // inclusive, 14 + 201 - 1 = 214.
  Window* b = wopen("b", 0, 14, 200, 201);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(StripCount(b), 2);
  EXPECT_EQ(RectHeight(b->stripRect[0]), 101);
  EXPECT_EQ(RectHeight(b->stripRect[1]), 100);
  EXPECT_EQ(b->stripRect[1].bottom, 14 + 201 - 1);
}

TEST_F(WindowTest, TooLargeForEightStripsFailsWithoutChangingTheErrorCode) {
  dosErrno = 0;
  // 640 pixels take 320 bytes a row, so 600 rows need 192000 bytes, while eight strips of 16384
  // hold 131072.
  EXPECT_EQ(wopen("huge", 0, 0, 640, 600), nullptr);
  EXPECT_EQ(dosErrno, 0);
  EXPECT_EQ(windowList, nullptr);
}

TEST_F(WindowTest, ClosingRestoresThePixelsUnderneath) {
  Rect stripes;
  // Sixteen stripes of 40 pixels fill the 640 columns, one for each pen colour, so a plane
  // restored wrongly shows up in the comparison.
  for (int i = 0; i < 16; ++i) {
    SetRect(&stripes, i * 40, 14, i * 40 + 39, 349);
    PenColor(i);
    PaintRect(&stripes);
  }
  std::vector<uint8_t> before = ScreenCopy();

  Window* older = wopen("older", 50, 50, 300, 200);
  ASSERT_NE(older, nullptr);
  PenColor(9);
  PaintRect(&older->frame);
  std::vector<uint8_t> withOlder = ScreenCopy();

  // The frames overlap, so this window saves pixels of the older one. Closing it first must bring
  // back the older window's fill, not the stripes.
  Window* newer = wopen("newer", 200, 100, 300, 200);
  ASSERT_NE(newer, nullptr);
  PenColor(12);
  PaintRect(&newer->frame);
  EXPECT_EQ(windowList, newer);
  EXPECT_EQ(windowListTail, older);

  wclose(newer);
  EXPECT_EQ(ScreenCopy(), withOlder);
  wclose(older);
  EXPECT_EQ(ScreenCopy(), before);
  EXPECT_EQ(windowList, nullptr);
  EXPECT_EQ(windowListTail, nullptr);
}

TEST_F(WindowTest, FailedStripAllocationFreesEverything) {
  int level = CursorLevel();
  DosFailAllocation(2);  // the record succeeds, the first strip fails
  EXPECT_EQ(wopen("w", 0, 14, 100, 100), nullptr);
  EXPECT_EQ(dosErrno, kENoMemory);
  EXPECT_EQ(windowList, nullptr);
  EXPECT_EQ(CursorLevel(), level) << "the pointer is shown again";
}

TEST_F(WindowTest, CloseFreesTheWindowsHotspots) {
  Window* w = wopen("w", 0, 14, 100, 100);
  ASSERT_NE(w, nullptr);
  Rect r{0, 14, 10, 24};
  NewHotspot("one", w, &r);
  NewHotspot("two", w, &r);
  ASSERT_NE(w->hotspots, nullptr);
  EXPECT_EQ(w->hotspots->next->window, w);
  wclose(w);  // leak-checked under the sanitizer build
}

TEST_F(WindowTest, CloseForgetsTheCurrentWindowAndHotspot) {
  // A pull-down's cell that closes the pull-down and then the text window: the cell was the
  // current Hotspot and must not be read once freed.
  Window* w = wopen("w", 0, 14, 100, 100);
  ASSERT_NE(w, nullptr);
  Rect r{0, 14, 10, 24};
  curHotspot = NewHotspot("cell", w, &r);
  curWindow = w;
  wclose(w);
  EXPECT_EQ(curHotspot, nullptr);
  EXPECT_EQ(curWindow, nullptr);
}

}  // namespace
