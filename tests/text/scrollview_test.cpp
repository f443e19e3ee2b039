#include "text/scrollview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menubar.h"
#include "platform/kit/kit.h"
#include "text/scrollbar.h"
#include "text/text_fixture.h"
#include "ui/menu.h"

namespace {

using ScrollViewTest = TextWindowTest;

TEST(ThumbExtent, Positions) {
  struct Case {
    int total, rows, top;
    int first, last;  // on a track from 100 to 139
  };
  const Case cases[] = {
      {40, 5, 0, 100, 104},    {40, 5, 35, 135, 139},   {40, 5, 17, 117, 121},
      {3, 5, 0, 100, 139},     {5, 5, 0, 100, 139},     {100, 19, 0, 100, 106},
      {100, 19, 81, 133, 139}, {100, 19, 40, 116, 122}, {1000, 19, 0, 100, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.rows) + "/" +
                 std::to_string(c.top));
    ThumbSpan s = ThumbExtent(100, 139, c.total, c.rows, c.top);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(s.last, c.last);
  }
}

TEST_F(ScrollViewTest, PageKeysAndClamping) {
  FillNumbered(100);
  ASSERT_EQ(ShowTextWindow("t", nullptr), 0);
  struct Step {
    const char* name;
    void (*act)();
    int top;
  };
  const Step steps[] = {
      {"page down from 0", TextPageDown, 18},
      {"page down", TextPageDown, 36},
      {"to 80", [] { ScrollTextTo(80); }, 80},
      {"page down from 80 stops at the last page", TextPageDown, 81},
      {"to 5", [] { ScrollTextTo(5); }, 5},
      {"page up from 5", TextPageUp, 0},
      {"beyond the end", [] { ScrollTextTo(1000); }, 81},
      {"before the start", [] { ScrollTextTo(-7); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(Sb()->top, s.top);
  }
}

TEST_F(ScrollViewTest, PageKeysComeFromTheMainLoop) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  PushKey(kKeyPgDn);
  Pass();
  EXPECT_EQ(Sb()->top, 18);
  PushKey(kKeyPgUp);
  Pass();
  EXPECT_EQ(Sb()->top, 0);
}

TEST_F(ScrollViewTest, PageKeysWithoutWindowDoNothing) {
  TextPageDown();
  TextPageUp();
  ScrollTextTo(3);
  EXPECT_EQ(textWindow, nullptr);
}

// The rows, their Hotspots and the thumb after a scroll are those of a window drawn afresh at
// the new top, whether the scroll moved pixels or redrew everything.
TEST_F(ScrollViewTest, ScrollingMatchesAFreshDrawing) {
  struct Case {
    int from, to;
  };
  const Case cases[] = {{0, 1},  {1, 0},   {0, 5},  {10, 3},  {0, 18}, {20, 2},
                        {0, 19}, {40, 21}, {0, 81}, {81, 80}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    TextReset();
    FillNumbered(100, true);
    ShowTextWindow("t", nullptr);
    ScrollTextTo(c.from);
    ScrollTextTo(c.to);
    ASSERT_EQ(Sb()->top, c.to);
    std::vector<uint8_t> scrolled = ScreenCopy();
    std::vector<Spot> spots = LineSpots();

    HideCursor();
    DrawTextRows(nullptr);
    Sb()->thumb.top = 0;  // draw the whole trough again
    DrawThumb(Sb());
    ShowCursor();
    EXPECT_TRUE(ScreenCopy() == scrolled);
    EXPECT_EQ(LineSpots(), spots);
  }
}

TEST_F(ScrollViewTest, LineHotspotsMoveWithTheirRows) {
  FillNumbered(30, true);  // TAG0, TAG3, ... on every third line
  ShowTextWindow("t", nullptr);
  int top = Area().top;
  ScrollTextTo(1);
  std::vector<Spot> expected;
  for (int line = 3; line <= 18; line += 3) {
    expected.push_back({"TAG" + std::to_string(line), top + 14 * (line - 1)});
  }
  EXPECT_EQ(LineSpots(), expected) << "TAG0 went with row 0, TAG18 came in at the bottom";
  ScrollTextTo(0);
  expected.clear();
  for (int line = 0; line <= 18; line += 3) {
    expected.push_back({"TAG" + std::to_string(line), top + 14 * line});
  }
  EXPECT_EQ(LineSpots(), expected);
}

TEST_F(ScrollViewTest, ShortTextCannotScroll) {
  FillNumbered(3);
  ShowTextWindow("t", nullptr);
  EXPECT_EQ(Sb()->total, 3);
  EXPECT_EQ(Sb()->rows, 5);
  EXPECT_EQ(Sb()->thumb.top, Sb()->track.top);
  EXPECT_EQ(Sb()->thumb.bottom, Sb()->track.bottom);
  std::vector<uint8_t> before = ScreenCopy();
  TextPageDown();
  ScrollTextTo(2);
  Report(Sb()->downButton.left + 3, Sb()->downButton.top + 3);
  Pass();
  Report(Sb()->downButton.left + 3, Sb()->downButton.top + 3, 1);
  Report(Sb()->downButton.left + 3, Sb()->downButton.top + 3, 0);
  Pass();
  Report(Sb()->thumb.left + 3, Sb()->thumb.top + 10, 1);
  Report(Sb()->thumb.left + 3, Sb()->thumb.top + 30, 1);
  Report(Sb()->thumb.left + 3, Sb()->thumb.top + 30, 0);
  Pass();
  Pass();
  EXPECT_EQ(Sb()->top, 0);
  EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(ScrollViewTest, ThumbRedrawFillsOnlyWhatItUncovers) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  // Mark the trough below the thumb; a move by one line must not paint over the mark.
  Rect mark = Sb()->track;
  mark.top = static_cast<int16_t>(mark.bottom - 20);
  HideCursor();
  PenColor(5);
  PaintRect(&mark);
  PenColor(uiPenColor);
  ShowCursor();
  std::vector<uint8_t> marked = ScreenCopy();
  ScrollTextTo(1);
  ScrollTextTo(0);
  EXPECT_TRUE(ScreenCopy() == marked);
}

TEST_F(ScrollViewTest, ArrowsScrollALineAndRepeatWhileHeld) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  std::string down =
      std::to_string(Sb()->downButton.left + 5) + " " + std::to_string(Sb()->downButton.top + 5);
  std::string up =
      std::to_string(Sb()->upButton.left + 5) + " " + std::to_string(Sb()->upButton.top + 5);
  struct Step {
    const char* name;
    std::string script;
    int top;
  };
  const Step steps[] = {
      {"a click is one line", "click " + down + "\n", 1},
      {"a second click right after", "move " + down + "\npress\nrelease\npress\nrelease\n", 3},
      // Each read of the held button that brings nothing new scrolls one more line; a read
      // polls the pointer and the keyboard, and every empty poll is a tick.
      {"held for 5 ticks", "move " + down + "\npress\nwait 5\nrelease\n", 7},
      {"moving while held goes on",
       "move " + down + "\npress\nwait 2\nmove " + up + "\nwait 2\nrelease\n", 11},
      {"up", "click " + up + "\n", 10},
      {"Enter is one line", "move " + up + "\nkey Enter\n", 9},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    RunScript(s.script);
    EXPECT_EQ(Sb()->top, s.top);
  }
}

// Three lines a notch while the pointer is over the text window; elsewhere the wheel does nothing.
TEST_F(ScrollViewTest, TheWheelScrollsTheTextUnderThePointer) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  const Rect& area = textWindow->contentRect;
  std::string over = std::to_string(area.left + 20) + " " + std::to_string(area.top + 20);
  std::string bar = std::to_string(Sb()->track.left + 2) + " " + std::to_string(Sb()->track.top);
  struct Step {
    const char* name;
    std::string script;
    int top;
  };
  const Step steps[] = {
      {"one notch down", "move " + over + "\nwheel down\n", 3},
      {"two notches, over the scroll bar", "move " + bar + "\nwheel down 2\n", 9},
      {"notches in a row add up", "move " + over + "\nwheel down\nwheel down\nwheel up\n", 12},
      {"beyond the end", "wheel down 40\n", 81},
      {"up", "move " + over + "\nwheel up 2\n", 75},
      {"on the menu bar", "move 300 3\nwheel up 2\n", 75},
      {"before the start", "move " + over + "\nwheel up 99\n", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    RunScript(s.script);
    EXPECT_EQ(Sb()->top, s.top);
  }
}

TEST_F(ScrollViewTest, TroughPagesByWhereItIsClicked) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  std::string x = std::to_string(Sb()->track.left + 5);
  RunScript("click " + x + " " + std::to_string(Sb()->track.bottom - 2) + "\n");
  EXPECT_EQ(Sb()->top, 18);
  RunScript("click " + x + " " + std::to_string(Sb()->track.top + 1) + "\n");
  EXPECT_EQ(Sb()->top, 0);
}

TEST_F(ScrollViewTest, DraggingTheThumb) {
  // 100 lines in 19 rows: a track of 236 pixels, a thumb of 44, 192 pixels of travel for 81
  // lines.
  struct Case {
    const char* name;
    int dy;
    int top;
  };
  const Case cases[] = {
      {"half way", 96, 41},
      {"a little", 5, 2},
      {"past the end", 300, 81},
      {"up past the start", -50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    FillNumbered(100);
    ShowTextWindow("t", nullptr);
    ASSERT_EQ(RectHeight(Sb()->track), 236);
    std::string x = std::to_string(Sb()->thumb.left + 5);
    int y = Sb()->thumb.top + 10;
    RunScript("move " + x + " " + std::to_string(y) + "\npress\nwait 1\nmove " + x + " " +
              std::to_string(y + c.dy / 2) + "\nwait 1\nmove " + x + " " +
              std::to_string(y + c.dy) + "\nwait 1\nrelease\n");
    EXPECT_EQ(Sb()->top, c.top);
    ThumbSpan s = ThumbExtent(Sb()->track.top, Sb()->track.bottom, 100, 19, c.top);
    EXPECT_EQ(Sb()->thumb.top, s.first) << "the thumb on screen is the record's";
    EXPECT_EQ(CurrentCursorStyle(), kCursorArrow);
  }
}

TEST_F(ScrollViewTest, AQuickClickOnTheThumbEndsItsDrag) {
  // The press and the release arrive together: the drag ends at the release it reads first,
  // and the next click is a click of its own.
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  Hotspot* close = FindSpot("_close");
  ASSERT_NE(close, nullptr);
  auto centre = [](const Rect& r) {
    return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
  };
  RunScript("click " + centre(Sb()->thumb) + "\nclick " + centre(close->rect) + "\n");
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_EQ(CurrentCursorStyle(), kCursorArrow);
}

TEST_F(ScrollViewTest, DraggingFromTheKeyboard) {
  // Enter on the thumb starts the drag, the arrows move the pointer, Enter ends it.
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  RunScript(
      "move " + std::to_string(Sb()->thumb.left + 7) + " " + std::to_string(Sb()->thumb.top + 13) +
      "\nkey Enter\nwait 5\nkey Down\nwait 5\nkey Down\nwait 5\nkey Down\nwait 5\nkey Enter\n");
  // Down goes to the next centre of the 14-pixel grid: 33 pixels of 192 for 81 lines.
  EXPECT_EQ(Sb()->top, 14);
}

TEST_F(ScrollViewTest, PageKeyClosesAPullDownOverTheText) {
  FillNumbered(100);
  ShowTextWindow("t", nullptr);
  ASSERT_NE(topoMapTitle, nullptr);
  Report(topoMapTitle->rect.left + 3, 5);
  Pass();
  ASSERT_NE(pullWindow, nullptr) << "the TopoMap pull-down opens over the text";
  std::vector<uint8_t> withPullDown = ScreenCopy();
  PushKey(kKeyPgDn);
  Pass();
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_EQ(Sb()->top, 18);
  // The rows moved after the pull-down was gone: they are those of a fresh drawing.
  std::vector<uint8_t> scrolled = ScreenCopy();
  HideCursor();
  DrawTextRows(nullptr);
  ShowCursor();
  EXPECT_TRUE(ScreenCopy() == scrolled);
}

TEST_F(ScrollViewTest, ScrolledWindowLooks) {
  FillNumbered(100, true);
  ShowTextWindow("Scrolled", nullptr);
  ScrollTextTo(40);
  ScrollTextTo(43);
  ExpectScreen("scrolled_to_43");
}

}  // namespace
