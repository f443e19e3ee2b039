/*
 * Scripted keys and mouse actions drive the error alerts and the modal wait, and the tests check
 * the answer, the layout and the state left behind. The fixture runs a function while the script
 * supplies its input; once the script is used up the run ends, which an open ErrorChoice takes as
 * Cancel. Windows, Hotspots, the pointer and the held buttons are globals shared with the code
 * under test, so some tests set them before the call and others check that they are cleared or
 * restored after it. What exists only while an alert is open is read through a callback during the
 * run.
 */
#include "ui/alert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/png_screenshot.h"
#include "support/golden.h"
#include "support/idle_polls.h"
#include "support/watched_backend.h"
#include "ui/dialog_fixture.h"
#include "ui/modal.h"

namespace {

class AlertTest : public AppTest {
 protected:
  // Runs f with input from the script; the run ends when the script is used up.
  void WithScript(const std::string& text, const std::function<void()>& f,
                  std::function<void()> look = {}) {
    RunWithScript(text, f, std::move(look));
  }

  // The answer leaves the run through the captured variable, because the function given to the
  // script returns nothing.
  int16_t Choice(const std::string& script, const char* message = "Printer not ready") {
    int16_t result = 0;
    WithScript(script, [&] { result = ErrorChoice(message); });
    return result;
  }
};

// "Printer not ready" is narrower than 200 pixels: the alert is 219,139 to 418,208; Retry spans
// 330..402 and Cancel 242..322, rows 173..200.
TEST_F(AlertTest, ErrorChoiceAnswers) {
  struct Case {
    const char* name;
    const char* script;
    int16_t expected;
  };
  // A key that should do nothing is proved by what follows it: after c, Enter still gives Retry,
  // where the pointer starts, while a move to Cancel would have changed the answer.
  const Case cases[] = {
      {"Enter at once chooses Retry", "key Enter", kAlertRetry},
      {"a moves to Cancel, Enter chooses it", "key a\nkey Enter", kAlertCancel},
      {"A as well", "key A\nkey Enter", kAlertCancel},
      {"c does nothing", "key c\nkey Enter", kAlertRetry},
      {"r moves back to Retry", "key a\nkey r\nkey Enter", kAlertRetry},
      {"a click on Cancel", "click 260 185", kAlertCancel},
      {"a click on Retry", "click 340 185", kAlertRetry},
      {"a click outside does nothing", "click 100 100\nclick 260 185", kAlertCancel},
      {"Enter outside does nothing", "move 100 100\nkey Enter\nclick 340 185", kAlertRetry},
      {"page keys are ignored", "key PgDn\nkey PgUp\nkey Home\nkey Enter", kAlertRetry},
      {"the run ending cancels", "key c", kAlertCancel},
      {"the run ending at once cancels", "", kAlertCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Choice(c.script), c.expected);
    EXPECT_EQ(windowList, nullptr);
    EXPECT_EQ(curHotspot, nullptr);
    EXPECT_EQ(curWindow, nullptr);
  }
}

TEST_F(AlertTest, AButtonHeldWhileTheAlertOpensDoesNotClick) {
  // The press that led here was counted by the main loop; the pointer starts on Retry.
  heldButtons = 1;
  // Had the press counted as a click on Retry, the alert would have returned kAlertRetry before
  // reading the a. Instead a moves to Cancel, the release there chooses nothing, and Enter does.
  EXPECT_EQ(Choice("press\nkey a\nrelease\nkey Enter"), kAlertCancel);
}

TEST_F(AlertTest, LayoutAndLook) {
  struct Case {
    const char* name;
    std::string message;
    // Edges are inclusive: 151 to 486 is 336 columns, the 320-pixel message with 8 on each side.
    Rect frame;
    // Left column of the message text. Seventeen characters of 8 pixels take 136 of the 200
    // columns, leaving 32 on each side: 219 + 32 = 251.
    int messageX;
  };
  const std::string wide(40, 'W');  // 320 pixels: 336 wide
  const Case cases[] = {
      {"narrow: 200 wide", "Printer not ready", {219, 139, 418, 208}, 251},
      {"wide: the message and a margin each side", wide, {151, 139, 486, 208}, 159},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect frame{};
    Rect retry{};
    Rect cancel{};
    std::string shown;
    WithScript(
        "key Enter", [&] { ErrorChoice(c.message.c_str()); },
        [&] {
          // The callback can run while no window is open; the values copied while the alert was up
          // must then stay as they are.
          if (!windowList) return;
          frame = windowList->frame;
          // Retry is expected first in the window's Hotspot list and Cancel second.
          retry = windowList->hotspots->rect;
          cancel = windowList->hotspots->next->rect;
          shown = ReadBack(c.messageX, frame.top + 24, static_cast<int>(c.message.size()), true);
        });
    auto v = [](const Rect& r) { return std::vector<int>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_EQ(v(frame), v(c.frame));
    // Buttons are placed from the right edge: with 418, Retry spans 330 to 402 and Cancel 242 to
    // 322; with 486 both move 68 columns right.
    EXPECT_EQ(v(retry), (std::vector<int>{c.frame.right - 88, 173, c.frame.right - 16, 200}));
    EXPECT_EQ(v(cancel), (std::vector<int>{c.frame.right - 176, 173, c.frame.right - 96, 200}));
    EXPECT_EQ(shown, c.message) << "centred on the screen";
  }

  std::filesystem::path shot = std::filesystem::temp_directory_path() / "atlas16-alert.png";
  // The screenshot has to come before Enter, which closes the alert.
  WithScript("move 340 185\nscreenshot " + shot.string() + "\nkey Enter",
             [] { ErrorChoice("Printer not ready"); });
  ExpectMatchesGolden(shot, "ui", "error-choice");
  std::filesystem::remove(shot);
}

TEST_F(AlertTest, ErrorOkReturnsOnOkOrWhenTheRunEnds) {
  struct Case {
    const char* name;
    const char* script;
    bool okAvailable;  // whether the script leaves input for after the alert
  };
  const Case cases[] = {
      {"Enter at once", "key Enter\nkey x", true},
      {"o after moving away", "move 10 30\nkey o\nkey Enter\nkey x", true},
      {"the run ends", "key q", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool leftover = false;
    WithScript(c.script, [&] {
      ErrorOk("Disk full");
      // Asked inside the run, right after the alert returns: an unread x shows that Enter ended
      // it, while an empty queue shows that the script ran out.
      leftover = KeyWaiting();
    });
    // Drops the unread x so that it cannot answer the next case's alert.
    ResetKeyboard();
    EXPECT_EQ(leftover, c.okAvailable);
    EXPECT_EQ(windowList, nullptr);
  }
}

TEST_F(AlertTest, ThePointerIsLeftAsVisibleAsItWas) {
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible ? "visible" : "hidden");
    ResetCursor();
    if (visible) ShowCursor();
    Choice("key Enter");
    EXPECT_EQ(CursorVisible(), visible);
  }
}

// The wait of the Print Options dialog: leaving its Window ends the wait after its leave
// callback; Hotspots outside it are not entered.
TEST_F(AlertTest, ModalWaitExitsOnLeavingItsWindow) {
  // Static, so the callbacks can reach it without capturing anything; cleared because it outlives
  // a single run of the test.
  static std::vector<std::string> calls;
  calls.clear();
  Window* w = wopen("Print_Options", 100, 100, 200, 100);
  ASSERT_NE(w, nullptr);
  w->leave = [](Window*) -> int16_t {
    calls.push_back("window leave");
    return 0;
  };
  Rect r;
  SetRect(&r, 110, 110, 150, 130);
  Hotspot* inside = NewHotspot("GO", w, &r);
  inside->enter = [](Hotspot*) -> int16_t {
    calls.push_back("GO enter");
    return 0;
  };
  inside->leave = [](Hotspot*) -> int16_t {
    calls.push_back("GO leave");
    return 0;
  };
  SetRect(&r, 0, 0, 40, 13);
  // Belongs to no window and covers the point 5,5 where the script later moves, so a wait that
  // went on outside would record its enter call.
  Hotspot* title = NewHotspot("_Text", nullptr, &r);
  title->enter = [](Hotspot*) -> int16_t {
    calls.push_back("title enter");
    return 0;
  };

  int16_t word = -1;
  WithScript("move 120 120\nkey x\nmove 5 5\nkey y", [&] {
    // Starts inside the window but off GO, so GO's enter call comes from the script's move to
    // 120,120.
    pointerX = 200;
    pointerY = 150;
    EXPECT_EQ(ModalWait(w, false), 'x' * 256) << "an ordinary key comes back";
    // The move to 5,5 leaves GO and then the window, which ends this wait with 0. The y is still
    // unread then, so the run has not ended.
    word = ModalWait(w, true);
    EXPECT_TRUE(runFlag) << "it returned before the script ended";
  });
  EXPECT_EQ(word, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"GO enter", "GO leave", "window leave"}));
}

// The first pass acts at once on where the caller put the pointer: it only looks for input.
TEST_F(AlertTest, ModalWaitLooksBeforeItWaits) {
  Window* w = wopen("Print_Options", 100, 100, 200, 100);
  ASSERT_NE(w, nullptr);
  // No script supplies input here: the x pushed from the poll is the key that lets the wait
  // return.
  IdlePolls polls([] { PushKey(KeyForChar('x')); });
  EXPECT_EQ(ModalWait(w, false), 'x' * 256);
  // Stops the test if nothing was polled, since front() needs at least one entry.
  ASSERT_FALSE(polls.atWork.empty());
  EXPECT_TRUE(polls.atWork.front());
}

}  // namespace
