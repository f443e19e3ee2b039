/*
 * Feeds short input scripts to a HeadlessBackend and checks what reaches the mouse and keyboard
 * queues, when the clock moves and when the run ends. Poll returns true when it hands over input
 * or ends the run; the test then plays the program by reading that input, which frees the next
 * line. A false Poll means that nothing was handed over, and it advances Ticks by one unless an
 * AtWork object is alive. The queues and the quit request are global, so the fixture resets them
 * around the tests.
 */
#include "platform/headless/headless_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/ega/planes.h"
#include "platform/kit/mouse.h"
#include "platform/png_screenshot.h"

namespace {

// The defaulted comparison lets whole lists of reports be compared at once. In buttons, 1 is the
// left and 2 the right button.
struct Report {
  int x, y, buttons;
  bool operator==(const Report&) const = default;
};

class HeadlessPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMouse();
    ResetKeyboard();
    ResetHostQuit();
    InitMouse(0x20);
    // Both corners are inclusive, the last column and row of the 640 by 350 display. A scripted
    // "move 700 -1" is therefore reported as 639, 0.
    Rect all{0, 0, 639, 349};
    LimitMouse(&all);
  }
  void TearDown() override { ResetHostQuit(); }

  // The name "ev" is what the messages on stderr carry, as in "atlas16: ev:1: ". The display is
  // started here, before any test polls.
  std::unique_ptr<HeadlessBackend> Make(const char* text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, "ev", &script, &error)) << error;
    auto backend = std::make_unique<HeadlessBackend>(std::move(script));
    backend->StartDisplay(640, 350);
    return backend;
  }

  // Empties the mouse queue; a negative button value means no report is left. Calling it also
  // counts as the program reading its input, so it lets a waiting script go on.
  static std::vector<Report> ReadReports() {
    std::vector<Report> reports;
    int16_t x = 0, y = 0;
    for (int buttons; (buttons = ReadMouse(&x, &y)) >= 0;) reports.push_back({x, y, buttons});
    return reports;
  }
};

TEST_F(HeadlessPoll, EachLineGivesItsInput) {
  auto b = Make("click 5 6\nkey a\nmove 700 -1\npress right\nrelease right\n");
  EXPECT_TRUE(b->Poll());
  // A click is three reports: the pointer arrives with no button down, then the press, then the
  // release.
  EXPECT_EQ(ReadReports(), (std::vector<Report>{{5, 6, 0}, {5, 6, 1}, {5, 6, 0}}));
  EXPECT_TRUE(b->Poll());
  ASSERT_EQ(KeyBufferCount(), 1);
  EXPECT_EQ(ReadKey(), KeyForChar('a'));
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(ReadReports(), (std::vector<Report>{{639, 0, 0}}));
  // press and release report where the kit last put the pointer.
  b->PointerMoved(100, 50);
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(ReadReports(), (std::vector<Report>{{100, 50, 2}}));
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(ReadReports(), (std::vector<Report>{{100, 50, 0}}));
  // The last line has been given, but the end of the script is only noticed by a further poll, so
  // no quit is requested yet. All polls so far gave input, hence no ticks.
  EXPECT_FALSE(HostQuitRequested());
  EXPECT_EQ(b->Ticks(), 0u);
}

TEST_F(HeadlessPoll, NextLineWaitsUntilTheProgramHasReadTheLast) {
  auto b = Make("key a\nmove 1 1\nkey b\n");
  EXPECT_TRUE(b->Poll());
  // The unread 'a' holds back the move, and these two polls tick instead. Below, the unread mouse
  // report holds back 'b' in the same way, even though the key buffer is empty.
  EXPECT_FALSE(b->Poll());
  EXPECT_FALSE(b->Poll());
  EXPECT_EQ(KeyBufferCount(), 1);
  EXPECT_FALSE(MouseReportPending());
  EXPECT_EQ(b->Ticks(), 2u);
  EXPECT_EQ(ReadKey(), KeyForChar('a'));
  EXPECT_TRUE(b->Poll());
  EXPECT_TRUE(MouseReportPending());
  EXPECT_FALSE(b->Poll());
  EXPECT_EQ(KeyBufferCount(), 0);
  ReadReports();
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(KeyBufferCount(), 1);
}

TEST_F(HeadlessPoll, WaitTakesThatManyTickingPolls) {
  // "wait 3" takes three false polls with one tick each. "wait 0" takes none, so the fourth poll
  // goes straight through to the key.
  auto b = Make("wait 3\nwait 0\nkey a\n");
  for (uint32_t tick = 1; tick <= 3; ++tick) {
    EXPECT_FALSE(b->Poll());
    EXPECT_EQ(b->Ticks(), tick);
  }
  EXPECT_EQ(KeyBufferCount(), 0);
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(b->Ticks(), 3u);
  EXPECT_EQ(KeyBufferCount(), 1);
}

// The program at work (the start-up macro's lines, a print) looks for input without idling: a
// wait holds until it idles again, and input left unread is not given up meanwhile.
TEST_F(HeadlessPoll, PollsAtWorkTakeNoTime) {
  auto b = Make("key Enter\nwait 2\nkey a\nmove 1 1\nkey b\n");
  {
    AtWork atWork;
    EXPECT_TRUE(b->Poll());
    EXPECT_EQ(ReadKey(), kKeyEnter);
    // Far more polls than an idle script would need to finish the wait of 2 or to give up on
    // unread input.
    for (int i = 0; i < 5000; ++i) EXPECT_FALSE(b->Poll());
    EXPECT_EQ(b->Ticks(), 0u);
    EXPECT_EQ(KeyBufferCount(), 0);
  }
  // The wait starts to count here, outside the AtWork scope, and is over after exactly two polls.
  EXPECT_FALSE(b->Poll());
  EXPECT_FALSE(b->Poll());
  EXPECT_EQ(b->Ticks(), 2u);
  EXPECT_TRUE(b->Poll());
  EXPECT_EQ(ReadKey(), KeyForChar('a'));
  EXPECT_TRUE(b->Poll());  // the move, left unread
  {
    AtWork atWork;
    for (int i = 0; i < 5000; ++i) EXPECT_FALSE(b->Poll());
  }
  EXPECT_EQ(KeyBufferCount(), 0) << "the unread move was given up while at work";
}

TEST_F(HeadlessPoll, EndOfScriptEndsTheRunOnceItsInputIsRead) {
  auto b = Make("key a\n");
  EXPECT_TRUE(b->Poll());
  // Unread input holds back the end of the script just as it holds back a line, so the quit
  // request cannot overtake the last key.
  EXPECT_FALSE(b->Poll());
  EXPECT_FALSE(HostQuitRequested());
  ReadKey();
  EXPECT_TRUE(b->Poll());
  EXPECT_TRUE(HostQuitRequested());
  // Afterwards the clock still runs so that the program's own waits end.
  uint32_t before = b->Ticks();
  EXPECT_FALSE(b->Poll());
  EXPECT_EQ(b->Ticks(), before + 1);

  ResetHostQuit();
  // Without a script the first poll is already the end. The quit request had to be reset before,
  // or the check would pass on the earlier one.
  HeadlessBackend empty;
  EXPECT_TRUE(empty.Poll());
  EXPECT_TRUE(HostQuitRequested());
}

TEST_F(HeadlessPoll, LongTypeLineLosesNoKeys) {
  const std::string text = "The quick brown fox jumps over the lazy dog, twice over.";
  auto b = Make(("type " + text + "\n").c_str());
  std::string typed;
  // The limit on polls turns a stuck script into a failed comparison instead of a hang. The low
  // byte of a key code is its character.
  for (int polls = 0; polls < 1000 && !HostQuitRequested(); ++polls) {
    b->Poll();
    while (KeyBufferCount() > 0) typed += static_cast<char>(ReadKey() & 0xFF);
  }
  EXPECT_EQ(typed, text);
  EXPECT_TRUE(HostQuitRequested());
}

TEST_F(HeadlessPoll, InputNeverReadDoesNotHoldTheScriptForever) {
  auto b = Make("move 1 1\nkey a\n");
  testing::internal::CaptureStderr();
  int polls = 0;
  while (KeyBufferCount() == 0 && polls < 5000) {
    b->Poll();
    ++polls;
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GT(polls, 1000);
  EXPECT_LT(polls, 5000);
  EXPECT_EQ(err.rfind("atlas16: ev:1: ", 0), 0u) << err;
}

// A program that reads only keys (a prompt opened by a click) leaves the click's release
// queued: the script waits for it once, not at every later line.
TEST_F(HeadlessPoll, InputGivenUpOnHoldsNoLaterLine) {
  auto b = Make("move 1 1\nkey a\nkey b\nkey c\n");
  testing::internal::CaptureStderr();
  std::string typed;
  int polls = 0;
  for (; !HostQuitRequested() && polls < 10000; ++polls) {
    b->Poll();
    while (KeyBufferCount() > 0) typed += static_cast<char>(ReadKey() & 0xFF);
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(typed, "abc");
  // Giving up once takes over 1000 polls, so a second wait for the same report would exceed this
  // bound.
  EXPECT_LT(polls, 1500);
  EXPECT_EQ(err, "atlas16: ev:1: input not read by the program; going on\n");
  EXPECT_TRUE(MouseReportPending()) << "the report is still the program's to read";
}

TEST_F(HeadlessPoll, StreamedScriptHoldsOnlyWhatIsStillToCome) {
  // A driven session runs for as long as its writer likes: lines taken are not kept.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // With a blocking read end, a poll that finds the pipe empty would wait for the writer, which is
  // this same thread.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  InputScript script;
  script.name = "pipe";
  script.stream = std::make_unique<ScriptStream>(fds[0], "pipe");
  HeadlessBackend b(std::move(script));
  b.StartDisplay(640, 350);
  for (int batch = 0; batch < 10; ++batch) {
    SCOPED_TRACE(batch);
    std::string lines;
    for (int i = 0; i < 100; ++i)
      lines += "move " + std::to_string(i) + " " + std::to_string(batch) + "\n";
    ASSERT_EQ(write(fds[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    size_t reports = 0;
    for (int polls = 0; reports < 100 && polls < 1000; ++polls) {
      b.Poll();
      reports += ReadReports().size();
    }
    ASSERT_EQ(reports, 100u);
    // Counted after one more poll with all hundred reports read: lines already taken must not pile
    // up from batch to batch.
    b.Poll();
    EXPECT_EQ(b.LinesHeld(), 0u);
  }
  close(fds[1]);
  for (int polls = 0; !HostQuitRequested() && polls < 10; ++polls) b.Poll();
  EXPECT_TRUE(HostQuitRequested()) << "the writer's end ends the run";
  EXPECT_FALSE(b.Failed());
}

TEST_F(HeadlessPoll, Screenshots) {
  EgaSetMode(640, 350, 4);
  std::string good = testing::TempDir() + "headless_shot.png";
  // Removes the picture of an earlier run, which ReadPng would otherwise accept in place of a new
  // one.
  std::remove(good.c_str());
  auto b = Make(("screenshot " + good + "\nscreenshot /nonexistent/dir/a.png\nkey a\n").c_str());
  testing::internal::CaptureStderr();
  // Screenshots give no input: the key of the third line comes in the same poll.
  EXPECT_TRUE(b->Poll());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(KeyBufferCount(), 1);
  // A failed screenshot marks the run as failed but does not stop it: the key after it still
  // arrived.
  EXPECT_TRUE(b->Failed());
  EXPECT_EQ(err.rfind("atlas16: ev:2: /nonexistent/dir/a.png: ", 0), 0u) << err;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(good, &pixels, &w, &h, &error)) << error;
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 350);
}

}  // namespace
