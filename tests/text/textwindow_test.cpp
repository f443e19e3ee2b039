/*
 * Drives the text window from a filled buffer to its closing: size and place on the screen, scroll
 * bar, search, hotspots, mouse and keyboard, and failed allocations. The tests fill the global
 * text buffer, call ShowTextWindow and then read the global window, pointer and hotspot state.
 * Where input matters, Report or PushKey queues an event and Pass lets the program act on it.
 * TextReset closes the window and empties the buffer, so loops call it before they fill the buffer
 * again.
 */
#include "text/textwindow.h"

#include <gtest/gtest.h>

#include <string>

#include "core/menubar.h"
#include "platform/dos/errors.h"
#include "script/mapgroups.h"
#include "text/text_fixture.h"
#include "ui/menu.h"

namespace {

TEST_F(TextWindowTest, SizeAndPlace) {
  struct Case {
    const char* name;
    int lines;
    int lineLength;  // characters of the first line
    std::string title;
    int margin;
    Rect frame;
  };
  const std::string wideTitle(30, 'T');      // 240 + 16 + 48 + 18 = 322 pixels
  const std::string tooWideTitle(100, 'T');  // wider than the screen
  const Case cases[] = {
      {"one line: 5 rows, 40 X wide", 1, 3, "T", 0, {151, 140, 487, 226}},
      {"five lines", 5, 3, "T", 0, {151, 140, 487, 226}},
      {"nineteen lines", 19, 3, "T", 0, {151, 42, 487, 324}},
      {"more lines stay 19 rows high", 40, 3, "T", 0, {151, 42, 487, 324}},
      {"a line of 70 characters", 3, 70, "T", 0, {31, 140, 607, 226}},
      {"the title and Print fit", 3, 3, wideTitle, 0, {150, 140, 488, 226}},
      {"centred right of a margin", 3, 3, "T", 200, {251, 140, 587, 226}},
      {"into the margin, right edge kept", 3, 3, "T", 400, {302, 140, 638, 226}},
      {"wider than the screen: the screen's width", 3, 3, tooWideTitle, 0, {0, 140, 639, 226}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    TextPutString(std::string(c.lineLength, 'x').c_str());
    // The newline goes before each further line and none ends the text, so the buffer holds
    // exactly c.lines lines.
    for (int i = 1; i < c.lines; ++i) TextPutString("\nx");
    placementMargin = static_cast<int16_t>(c.margin);
    ASSERT_EQ(ShowTextWindow(c.title.c_str(), nullptr), 0);
    ASSERT_NE(textWindow, nullptr);
    EXPECT_STREQ(textWindow->name, "mWIN");
    const Rect& f = textWindow->frame;
    // A frame is 16 pixels wider than its text at 8 pixels a character, and 16 higher than its
    // rows at 14. Forty characters and 5 rows give 320 + 16 = 336 by 70 + 16 = 86, hence 151 to
    // 487 and 140 to 226.
    EXPECT_EQ((std::vector<int>{f.left, f.top, f.right, f.bottom}),
              (std::vector<int>{c.frame.left, c.frame.top, c.frame.right, c.frame.bottom}));
    EXPECT_EQ(placementMargin, 0) << "the margin is used once";
    // The window shows 5 to 19 rows whatever the text holds, while the scroll bar's total keeps
    // the real count: 40 lines give 19 rows and a total of 40.
    int rows = std::clamp(c.lines, 5, 19);
    EXPECT_EQ(RectHeight(Area()), rows * 14);
    EXPECT_EQ(Area().left, f.left + 1);
    EXPECT_EQ(Area().top, f.top + 16);
    EXPECT_EQ(Area().right, f.right - 16);
    ASSERT_NE(Sb(), nullptr);
    EXPECT_EQ(Sb()->rows, rows);
    EXPECT_EQ(Sb()->total, c.lines);
    EXPECT_EQ(Sb()->top, 0);
    EXPECT_EQ(Sb()->upButton.top, f.top + 16);
    EXPECT_EQ(Sb()->upButton.bottom, f.top + 29);
    EXPECT_EQ(Sb()->downButton.bottom, f.bottom - 1);
    EXPECT_EQ(Sb()->track.top, f.top + 31);
    EXPECT_EQ(Sb()->track.bottom, f.bottom - 16);
    EXPECT_EQ(Sb()->track.left, f.right - 14);
    EXPECT_EQ(Sb()->track.right, f.right - 1);
  }
}

// Nothing to show is not an error: the status is 0 although no window exists, so a caller must
// test textWindow and not the status alone.
TEST_F(TextWindowTest, EmptyBufferOpensNothing) {
  EXPECT_EQ(ShowTextWindow("Initialization", nullptr), 0);
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_EQ(windowList, nullptr);
}

TEST_F(TextWindowTest, LooksAsDrawn) {
  TextPutString("c:\\maps\\usa.mac: No such file or directory\n");
  TextPutString("startup.mac: line 3: terminated with status=-1\n");
  ASSERT_EQ(ShowTextWindow("Initialization", nullptr), 0);
  ExpectScreen("initialization");
}

// A second show is not a replacement. It returns -1 and takes down the open window and the buffer
// with it, including the line added in between.
TEST_F(TextWindowTest, SecondShowFailsAndResets) {
  FillNumbered(3);
  ASSERT_EQ(ShowTextWindow("one", nullptr), 0);
  TextPutString("more\n");
  EXPECT_EQ(ShowTextWindow("two", nullptr), -1);
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_EQ(textBuffer.head, nullptr);
  EXPECT_EQ(windowList, nullptr) << "the first window is closed too";
}

// The window and workBufB exclude each other: the buffer is gone while the window is open, and
// TextReset brings it back.
TEST_F(TextWindowTest, WorkBufBIsGivenUpWhileOpen) {
  ASSERT_NE(workBufB, nullptr);
  FillNumbered(3);
  ShowTextWindow("t", nullptr);
  EXPECT_EQ(workBufB, nullptr);
  TextReset();
  EXPECT_NE(workBufB, nullptr);
}

TEST_F(TextWindowTest, SearchPutsThePointerOnTheLine) {
  struct Case {
    const char* find;
    int row;  // -1: the pointer stays
  };
  const Case cases[] = {{"Bo", 1}, {"Bz", 2}, {"Ca", 3}, {"D", 0}, {"", -1}, {nullptr, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.find ? c.find : "(null)");
    TextReset();
    Fill({"ALBANY", "BOSTON", "BUFFALO", "CHICAGO", "DALLAS"});
    // A place no match can produce, so the cases with an empty or null search string show that the
    // pointer was left alone.
    pointerX = 1;
    pointerY = 2;
    ASSERT_EQ(ShowTextWindow("Index", c.find), 0);
    if (c.row < 0) {
      EXPECT_EQ(pointerX, 1);
      EXPECT_EQ(pointerY, 2);
    } else {
      EXPECT_EQ(pointerX, Area().left + 28);
      // Rows are 14 pixels high, so + 6 lands near the middle of the row: row 2 gives 28 + 6 = 34
      // below the top of the text.
      EXPECT_EQ(pointerY, Area().top + 14 * c.row + 6);
    }
  }
}

TEST_F(TextWindowTest, SearchScrollsTheMatchIntoView) {
  for (int i = 0; i < 60; ++i) TextPutString(("NAME" + std::to_string(100 + i) + "\n").c_str());
  ASSERT_EQ(ShowTextWindow("Index", "name140"), 0);
  EXPECT_EQ(Sb()->top, 40 - 9);  // centred: (40 + 40 - 19) / 2 + 1
  EXPECT_EQ(pointerY, Area().top + 14 * 9 + 6);
}

TEST_F(TextWindowTest, TaggedLinesAreHotspotsThatSwitchGroups) {
  FillNumbered(7, true);
  ASSERT_EQ(ShowTextWindow("Index", nullptr), 0);
  std::vector<Spot> expected = {
      {"TAG0", Area().top}, {"TAG3", Area().top + 42}, {"TAG6", Area().top + 84}};
  EXPECT_EQ(LineSpots(), expected);
  Hotspot* h = FindSpot("TAG3");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->rect.left, Area().left);
  EXPECT_EQ(h->rect.right, Area().right);
  EXPECT_EQ(h->rect.bottom, h->rect.top + 13);
  EXPECT_EQ(h->enter, HighlightSpot);
  EXPECT_EQ(h->leave, UnhighlightSpot);
  EXPECT_EQ(h->click, SwitchGrp);
}

TEST_F(TextWindowTest, CloseBoxClosesAndEmpties) {
  FillNumbered(3);
  ShowTextWindow("t", nullptr);
  Rect frame = textWindow->frame;
  // The pointer is first moved onto the box without a button, and a pass makes the box the current
  // hotspot. The press follows in a second report.
  Report(frame.left + 7, frame.top + 7);
  Pass();
  EXPECT_STREQ(curHotspot->name, "_close");
  Report(frame.left + 7, frame.top + 7, 1);
  Pass();
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_EQ(textBuffer.head, nullptr);
  EXPECT_EQ(curWindow, nullptr);
  EXPECT_EQ(curHotspot, nullptr);
  Pass();  // the next pass finds no freed Window or Hotspot
}

TEST_F(TextWindowTest, EscapeThenEnterCloses) {
  FillNumbered(3);
  ShowTextWindow("t", nullptr);
  // Escape alone closes nothing: it puts the pointer on the close box, and Enter then acts on the
  // spot under the pointer.
  PushKey(kKeyEscape);
  Pass();
  EXPECT_EQ(pointerX, textWindow->frame.left + 7);
  EXPECT_EQ(pointerY, textWindow->frame.top + 7);
  Pass();
  PushKey(kKeyEnter);
  Pass();
  EXPECT_EQ(textWindow, nullptr);
}

TEST_F(TextWindowTest, ResetLetsGoOfTheHoveredLine) {
  FillNumbered(4, true);
  ShowTextWindow("t", nullptr);
  Point onLine{static_cast<int16_t>(Area().left + 10), static_cast<int16_t>(Area().top + 3)};
  Report(onLine.x, onLine.y);
  Pass();
  ASSERT_EQ(curWindow, textWindow);
  ASSERT_STREQ(curHotspot->name, "TAG0");
  // The reset comes while the pointer is over a line of the window, so curWindow and curHotspot
  // must be cleared along with it. Otherwise the next pointer move would use them after they were
  // freed.
  TextReset();
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_EQ(curWindow, nullptr);
  EXPECT_EQ(curHotspot, nullptr);
  Report(onLine.x, onLine.y + 1);
  Pass();  // no freed Window or Hotspot is touched
}

TEST_F(TextWindowTest, PullDownStaysOnlyWhenLeftOfTheWindow) {
  struct Case {
    int pullWidth;
    bool stays;
  };
  // The window's left edge is at 151.
  for (const Case& c : {Case{151, true}, Case{152, false}}) {
    SCOPED_TRACE(c.pullWidth);
    TextReset();
    FillNumbered(3);
    pullWindow = wopen("Pull", 0, 14, c.pullWidth, 60);
    ASSERT_NE(pullWindow, nullptr);
    ASSERT_EQ(ShowTextWindow("t", nullptr), 0);
    EXPECT_EQ(pullWindow != nullptr, c.stays);
    TextReset();
    // A pull-down that stayed open outlives TextReset and has to be closed here, or it would still
    // be there for the next case.
    if (pullWindow) ClosePullDown();
  }
}

TEST_F(TextWindowTest, EveryFailedAllocationLeavesASoundState) {
  // Fail each allocation of ShowTextWindow in turn: either nothing opens and the buffer is
  // reset, or the window opens (without rows and scroll bar when its record is missing) and
  // its close box still closes it.
  bool sawNoRecord = false;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    TextReset();
    FillNumbered(25, true);
    // Armed only after the buffer is filled, so that the count starts with the allocations of
    // ShowTextWindow. It is switched off right after the call, before the checks and the closing
    // allocate anything.
    DosFailAllocation(n);
    int16_t status = ShowTextWindow("t", nullptr);
    DosFailAllocation(0);
    if (status != 0) {
      EXPECT_EQ(textWindow, nullptr);
      EXPECT_EQ(textBuffer.head, nullptr);
      continue;
    }
    ASSERT_NE(textWindow, nullptr);
    if (!Sb()) {
      sawNoRecord = true;
      EXPECT_TRUE(LineSpots().empty());
      EXPECT_EQ(FindSpot("_RightBar"), nullptr);
      // Scrolling has no record to work on here and must simply do nothing.
      TextPageDown();
      Hotspot* close = FindSpot("_close");
      ASSERT_NE(close, nullptr);
      Report(close->rect.left + 3, close->rect.top + 3);
      Pass();
      Report(close->rect.left + 3, close->rect.top + 3, 1);
      Pass();
      EXPECT_EQ(textWindow, nullptr);
    }
  }
  // Shows that the branch without a record was really taken for some n, as its checks would
  // otherwise pass unseen.
  EXPECT_TRUE(sawNoRecord);
}

}  // namespace
