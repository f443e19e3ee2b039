/*
 * Drives the Text pull-down with mouse reports and checks which windows open, stay or close, what
 * the text buffer holds and which item counts as selected. Pointing at the title opens the list,
 * and clicking a row shows that item's text to the right of it. With a text open the list stays
 * when the pointer leaves; without one it closes. The positions are fixed screen coordinates, so a
 * change to the menu bar or the row height has to be followed here.
 */
#include "text/textmenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/mainloop.h"
#include "core/menubar.h"
#include "text/textitems_fixture.h"
#include "ui/current.h"
#include "ui/menu.h"

namespace {

// The Text title is " Text " at 0..48 of the menu bar; its pull-down opens at y 14 and its
// rows are 14 pixels apart from y 15.
constexpr int kTitleX = 10;
constexpr int kTitleY = 7;
// Gives a y inside row i: row 1 covers 29 to 42 and RowY(1) is 35.
int RowY(int i) {
  return 21 + 14 * i;
}

class TextMenuTest : public TextItemsTest {
 protected:
  void SetUp() override {
    TextItemsTest::SetUp();
    // The third item has no label, so the list has to make up its row from the heading.
    Write("items.txt",
          ".Rivers of the West|Rivers\nThe Columbia and the Snake.\n"
          ".Great Lakes|Lakes\nSuperior, Michigan, Huron, Erie and Ontario.\n"
          ".Rocky Mountain Parks\nYellowstone, Glacier and Rocky Mountain.\n");
    ASSERT_EQ(LoadTextFile("items.txt"), 0);
  }

  void MoveTo(int x, int y) {
    Report(x, y);
    Pass();
  }
  // Press and release are separate reports, each followed by its own Pass(), so that the main loop
  // sees both and the button is up again afterwards.
  void Click(int x, int y) {
    Report(x, y, 1);
    Pass();
    Report(x, y);
    Pass();
  }

  // Needs an open pull-down, as pullWindow is used without a check. The spots are named by item
  // number, not by the text of the row.
  static std::vector<std::string> PullSpotNames() {
    std::vector<std::string> out;
    char name[kHotspotNameLength + 1];
    for (Hotspot* h = pullWindow->hotspots; h; h = h->next) out.push_back(HotspotName(h, name));
    return out;
  }
};

TEST_F(TextMenuTest, NoItemsOnlyHighlights) {
  // A null name empties the table and disables the title, so the flag has to be cleared after this
  // call.
  LoadTextFile(nullptr);
  textTitle->flags &= ~kHotspotDisabled;  // reachable, as if enabled
  std::vector<uint8_t> before = ScreenCopy();
  MoveTo(kTitleX, kTitleY);
  EXPECT_EQ(curHotspot, textTitle);
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_NE(ScreenCopy(), before) << "highlighted";
  MoveTo(300, 200);
  EXPECT_EQ(ScreenCopy(), before);
}

TEST_F(TextMenuTest, PullDownListsTheItems) {
  MoveTo(kTitleX, kTitleY);
  ASSERT_NE(pullWindow, nullptr);
  EXPECT_EQ(pullOwner, textTitle);
  // " Rivers " is the widest row, 64 pixels; the third row is the heading's first word.
  const Rect& f = pullWindow->frame;
  // Right and bottom are inclusive: 0 to 65 is 66 pixels, and 14 to 65 is 52.
  EXPECT_EQ((std::vector<int>{f.left, f.top, f.right, f.bottom}), (std::vector<int>{0, 14, 65, 65}))
      << "width 64 + 2, height 3 x 14 + 10";
  EXPECT_EQ(PullSpotNames(), (std::vector<std::string>{"0", "1", "2"}));
  const Rect& r = pullWindow->hotspots->next->rect;
  // The second row starts at 15 + 14 = 29 and its last pixel line is 42, one above the third row.
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int>{1, 29, 64, 42}));
  ExpectScreen("text_pulldown");
}

TEST_F(TextMenuTest, PickingItems) {
  MoveTo(kTitleX, kTitleY);
  MoveTo(kTitleX, RowY(2));
  Click(kTitleX, RowY(2));
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(selectedTextItem, 2);
  EXPECT_EQ(BufferText(), " Yellowstone, Glacier and Rocky Mountain. \n");
  ASSERT_NE(pullWindow, nullptr) << "the text is right of the pull-down";
  EXPECT_GT(textWindow->frame.left, pullWindow->frame.right);
  ExpectScreen("text_item");

  // Another item replaces the text; the list stays.
  MoveTo(kTitleX, RowY(1));
  Click(kTitleX, RowY(1));
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(selectedTextItem, 1);
  EXPECT_EQ(BufferText(), " Superior, Michigan, Huron, Erie and Ontario. \n");
  EXPECT_NE(pullWindow, nullptr);

  // Back onto the title, then onto the map: the list stays beside its text.
  MoveTo(kTitleX, kTitleY);
  EXPECT_NE(pullWindow, nullptr);
  MoveTo(kTitleX, RowY(0));
  // The pull-down ends at y 65, so y 200 is well outside it.
  MoveTo(kTitleX, 200);
  EXPECT_NE(pullWindow, nullptr);

  // Clearing the text also drops the selection, as no item is on show any more.
  TextReset();
  EXPECT_EQ(selectedTextItem, -1);
}

TEST_F(TextMenuTest, LeavingWithoutAText) {
  MoveTo(kTitleX, kTitleY);
  MoveTo(kTitleX, RowY(0));
  ASSERT_NE(pullWindow, nullptr);
  MoveTo(kTitleX, kTitleY);
  EXPECT_NE(pullWindow, nullptr) << "back on its own title";
  MoveTo(kTitleX, RowY(0));
  MoveTo(kTitleX, 200);
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_FALSE(textTitle->flags & kHotspotGreyed);
}

TEST_F(TextMenuTest, EmptyItemShowsAnEmptyText) {
  // The second item has a text so that reading beyond the empty one would show up in the buffer.
  Write("items.txt", ".Empty\n.Full\nThe rest of the file.\n");
  for (int16_t disk : {0, 1}) {
    SCOPED_TRACE(disk ? "-m" : "kept");
    textOnDisk = disk;
    ASSERT_EQ(LoadTextFile("items.txt"), 0);
    MoveTo(kTitleX, kTitleY);
    MoveTo(kTitleX, RowY(0));
    Click(kTitleX, RowY(0));
    ASSERT_NE(textWindow, nullptr);
    EXPECT_EQ(BufferText(), " \n");
    EXPECT_EQ(selectedTextItem, 0);
    // The text is closed before the second mode runs, so that its window check cannot pass on the
    // window of the first.
    CloseBoxClick(nullptr, 1);
  }
}

TEST_F(TextMenuTest, ItemThatCannotBeOpened) {
  // With the texts on disk the load succeeds and the missing file is noticed only at the click.
  textOnDisk = 1;
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  std::filesystem::remove(dir_ / "items.txt");
  MoveTo(kTitleX, kTitleY);
  MoveTo(kTitleX, RowY(0));
  Click(kTitleX, RowY(0));
  ASSERT_NE(textWindow, nullptr) << "Text Select Error";
  EXPECT_EQ(BufferText(), dir_.path() + "\\items.txt: No such file or directory\n");
  // The window shows an error message and not an item, so nothing counts as selected.
  EXPECT_EQ(selectedTextItem, -1);
}

}  // namespace
