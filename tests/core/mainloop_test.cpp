/*
 * Drives the main loop one pass at a time and checks how pointer reports and keys turn into enter,
 * leave and click callbacks. A test places Hotspots, feeds input with Report or PushKey, then
 * calls Pass so that the loop acts on it. The callbacks append to a shared list, so a test can
 * check both how often something happened and in what order. A hot key needs two passes: one moves
 * the pointer, the next enters the Hotspot it landed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "support/idle_polls.h"
#include "text/textwindow.h"

namespace {

// At file scope because the callbacks are plain functions and get no pointer to the fixture. It
// outlives a test, so SetUp empties it.
std::vector<std::string> calls;

int16_t Enter(Hotspot* h) {
  calls.push_back(std::string("enter ") + h->name);
  return 0;
}
int16_t Leave(Hotspot* h) {
  calls.push_back(std::string("leave ") + h->name);
  return 0;
}
int16_t Click(Hotspot* h, int16_t buttons) {
  calls.push_back(std::string("click ") + h->name + " " + std::to_string(buttons));
  return 0;
}

class MainLoopTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    calls.clear();
  }

  // Without a Window the Hotspot is a global one, like the menu titles. A test that needs another
  // click callback, or none, replaces it afterwards.
  Hotspot* Spot(const char* name, int l, int t, int r, int b, Window* w = nullptr) {
    Rect rect;
    SetRect(&rect, l, t, r, b);
    Hotspot* h = NewHotspot(name, w, &rect);
    h->enter = Enter;
    h->leave = Leave;
    h->click = Click;
    return h;
  }

  // Compares whole strings, button value included, so "click city 1" from the pointer button and
  // "click city 4" from Enter are counted apart.
  int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};

TEST_F(MainLoopTest, HeldButtonClicksOnce) {
  Spot("city", 100, 100, 150, 150);
  Report(120, 120);
  Pass();
  Report(120, 120, 1);
  Pass();
  // The pointer moves inside the same Hotspot with the button still down. The click comes from the
  // change to pressed, so a second one needs the release reported below.
  Report(125, 125, 1);
  Pass();
  EXPECT_EQ(Count("click city 1"), 1) << "moving while holding clicks nothing more";
  Report(125, 125, 0);
  Pass();
  Report(125, 125, 1);
  Pass();
  EXPECT_EQ(Count("click city 1"), 2);
}

TEST_F(MainLoopTest, EnterTwiceClicksTwice) {
  // A pass that finds nothing new between two Enters must not eat the second one.
  Spot("city", 0, 14, 50, 50);
  Report(7, 21);
  Pass();
  PushKey(kKeyEnter);
  Pass();
  // No input is waiting for this pass; it stands between the two Enters.
  Pass();
  PushKey(kKeyEnter);
  Pass();
  EXPECT_EQ(Count("click city 4"), 2);
  // Nor do two Enters typed ahead make one click.
  PushKey(kKeyEnter);
  // Both keys wait in the queue, and the two passes must take the count from 2 to 4.
  PushKey(kKeyEnter);
  Pass();
  Pass();
  EXPECT_EQ(Count("click city 4"), 4);
}

TEST_F(MainLoopTest, EnterAndLeaveFollowThePointer) {
  Spot("a", 100, 100, 150, 150);
  Spot("b", 151, 100, 200, 150);
  Report(120, 120);
  Pass();
  Report(160, 120);
  Pass();
  Report(300, 300);
  Pass();
  // Comparing the whole list also fixes the order: a is left before b is entered, and the empty
  // spot at 300, 300 adds nothing but the leave.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
}

int16_t styleDuringClick = -1;
int16_t NoteStyle(Hotspot*, int16_t) {
  // The style is read inside the callback because the pointer is an arrow again by the time Pass
  // returns.
  styleDuringClick = CurrentCursorStyle();
  return 0;
}

TEST_F(MainLoopTest, ClickRunsWithTheBusyPointer) {
  Hotspot* h = Spot("busy", 100, 100, 150, 150);
  h->click = NoteStyle;
  Report(120, 120, 1);
  Pass();
  EXPECT_EQ(styleDuringClick, kCursorBusy);
  EXPECT_EQ(CurrentCursorStyle(), kCursorArrow);
  EXPECT_FALSE(wait_);
}

TEST_F(MainLoopTest, ClickWithoutCallbackRunsTheNextPassAtOnce) {
  Hotspot* h = Spot("plain", 100, 100, 150, 150);
  // With no callback nothing is recorded, but the press still makes the loop go on without
  // waiting.
  h->click = nullptr;
  Report(120, 120, 1);
  Pass();
  EXPECT_FALSE(wait_);
  EXPECT_EQ(Count("click plain 1"), 0);
}

TEST_F(MainLoopTest, DisabledHotspotIsTransparent) {
  Hotspot* top = Spot("top", 100, 100, 150, 150);
  Spot("under", 90, 90, 160, 160);
  // Both rectangles contain 120, 120. With the flag set the search passes over this one, so
  // neither its enter nor its click may show up in the list.
  top->flags |= kHotspotDisabled;
  Report(120, 120, 1);
  Pass();
  EXPECT_EQ(calls, (std::vector<std::string>{"enter under", "click under 1"}));
}

TEST_F(MainLoopTest, HotKeysCycleThroughTitlesInListOrder) {
  Hotspot* text = Spot("_Text", 0, 0, 47, 13);
  Spot("_Index", 48, 0, 100, 13);
  Hotspot* topo = Spot("_TopoMap", 101, 0, 170, 13);
  Report(300, 300);
  Pass();

  // The letter after the underscore is the hot key, so T fits _Text and _TopoMap but not _Index.
  // The pointer lands 12 to the right of the title's left edge: at 12 for _Text, at 113 for
  // _TopoMap.
  PushKey(KeyForChar('t'));
  Pass();
  EXPECT_EQ(pointerX, text->rect.left + 12);
  EXPECT_EQ(pointerY, 7);
  // Without this pass _Text would not be the current Hotspot, and the next T is searched from the
  // current one onwards.
  Pass();  // enters Text
  PushKey(KeyForChar('t'));
  Pass();
  EXPECT_EQ(pointerX, topo->rect.left + 12);
  Pass();
  PushKey(KeyForChar('T'));
  Pass();
  EXPECT_EQ(pointerX, text->rect.left + 12) << "back to the first";
}

// After a hot key's jump or a click the next pass shows what they did: it looks for input and
// does not idle before it has.
TEST_F(MainLoopTest, APassAfterAJumpOrAClickDoesNotIdle) {
  Spot("_Text", 0, 0, 47, 13);
  Spot("city", 100, 100, 150, 150);
  Report(300, 300);
  Pass();
  PushKey(KeyForChar('t'));
  Pass();
  {
    // The block ends this counter before the second one is made further down.
    IdlePolls polls;
    Pass();
    EXPECT_EQ(polls.Idle(), 0);
  }
  EXPECT_EQ(Count("enter _Text"), 1);
  Report(120, 120, 1);
  Pass();
  ASSERT_EQ(Count("click city 1"), 1);
  IdlePolls polls;
  Pass();
  EXPECT_EQ(polls.Idle(), 0);
}

TEST_F(MainLoopTest, UnansweredLetterAndEscapeChangeNothing) {
  Spot("_Quit", 600, 0, 639, 13);
  Report(300, 300);
  Pass();
  // No title here starts with Z, and Escape has nothing to close, so the pointer must stay where
  // it was reported.
  for (uint16_t key : {KeyForChar('z'), static_cast<uint16_t>(kKeyEscape)}) {
    PushKey(key);
    Pass();
    EXPECT_EQ(pointerX, 300);
    EXPECT_EQ(pointerY, 300);
  }
}

TEST_F(MainLoopTest, WindowHidesGlobalHotspotsAndHotKeysStartAtTheHead) {
  Spot("_Text", 0, 0, 47, 13);
  Spot("_Tools", 48, 0, 100, 13);
  Window* w = wopen("Pull", 0, 0, 200, 100);
  ASSERT_NE(w, nullptr);
  Spot("row", 0, 20, 199, 33, w);
  // This point lies in _Text as well as in the Window, and the Window wins.
  Report(10, 5);
  Pass();
  EXPECT_EQ(curWindow, w);
  EXPECT_EQ(curHotspot, nullptr) << "the title under the Window is not entered";
  Report(10, 25);
  Pass();
  EXPECT_EQ(Count("enter row"), 1);
  // The current Hotspot is now the Window's row, which is not in the global list. The search
  // therefore starts at the first title and finds _Text at 12; _Tools would give 60.
  PushKey(KeyForChar('t'));
  Pass();
  EXPECT_EQ(pointerX, 12) << "searched from the head, not after the Window's Hotspot";
}

TEST_F(MainLoopTest, QuitByHotKeyAndEnter) {
  Hotspot* quit = Spot("_Quit", 600, 0, 639, 13);
  quit->click = QuitClick;
  PushKey(KeyForChar('q'));
  Pass();
  // The first pass moved the pointer, this one enters the title. Enter clicks the current Hotspot,
  // so it has to be entered first.
  Pass();
  EXPECT_EQ(curHotspot, quit);
  PushKey(kKeyEnter);
  Pass();
  EXPECT_FALSE(runFlag);
}

TEST_F(MainLoopTest, HostQuitEndsTheLoop) {
  // Asked for before the loop starts, so MainLoop has to notice the request by itself; otherwise
  // this test would not return.
  RequestHostQuit();
  MainLoop();
  EXPECT_FALSE(runFlag);
}

}  // namespace
