#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/run_program.h"

namespace {

class TextE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Overwrites events.txt, so a later call in the same test replaces the earlier events. The macro
  // path is relative to dir_, and --messages is left out, which keeps failure windows off standard
  // error.
  ProgramRun Run(const std::string& macro, const std::string& script) {
    WriteWholeFile(dir_ / "events.txt", script);
    return RunProgram({"--headless", "--events", "events.txt", macro}, dir_);
  }

  std::filesystem::path dir_;
};

TEST_F(TextE2eTest, FailedStartupMacroShowsItsMessages) {
  // The macro fails before it sets a palette: the opening window is seen while it waits, not a
  // black screen, and Enter brings the messages.
  WriteWholeFile(dir_ / "startup.mac", "# the map is missing\nmacro missing.mac\n");
  ProgramRun run = Run("startup.mac",
                       "wait 10\nscreenshot opening.png\n"
                       "key Enter\nscreenshot init.png\n"
                       "key Esc\nkey Enter\nwait 1\nscreenshot closed.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "opening.png", "e2e", "opening");
  ExpectMatchesGolden(dir_ / "init.png", "e2e", "initialization");
  ExpectMatchesGolden(dir_ / "closed.png", "e2e", "menubar");
}

TEST_F(TextE2eTest, MessagesCopiesFailureWindowsToStandardError) {
  WriteWholeFile(dir_ / "startup.mac", "# the map is missing\nmacro missing.mac\n");
  WriteWholeFile(dir_ / "events.txt", "key Enter\nwait 5\n");
  struct Case {
    const char* macro;
    std::string err;
  } cases[] = {
      {"startup.mac",
       "atlas16: Initialization: .\\startup.mac: line 2: terminated with status=-1\n"},
      // The macro runner says nothing of a macro it cannot find; start-up names it.
      {"nosuch.mac",
       "atlas16: Initialization: nosuch.mac: No such file or directory\n"
       "atlas16: Initialization:         APath = \".\";\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    ProgramRun copied =
        RunProgram({"--headless", "--events", "events.txt", "--messages", c.macro}, dir_);
    ASSERT_EQ(copied.status, 0) << copied.err;
    EXPECT_EQ(copied.err, c.err);
  }
  ProgramRun quiet = Run("startup.mac", "key Enter\nwait 5\n");
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

TEST_F(TextE2eTest, QuitInTheStartupMacroEndsAtOnce) {
  WriteWholeFile(dir_ / "startup.mac", "quit\n");
  ProgramRun run = Run("startup.mac", "key Enter\nwait 10\nscreenshot never.png\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png")) << "the main loop never ran";
}

TEST_F(TextE2eTest, ScrollingTheMessages) {
  // A macro that runs itself stops at the nesting limit: 17 messages of two lines each, in a
  // window of 19 rows. The scroll bar is at x 593 to 606: up button 58-71, down 310-323,
  // track 73-308.
  const std::string name = "a_macro_with_a_name_long_enough_to_wrap.mac";
  WriteWholeFile(dir_ / name, "macro " + name + "\n");
  // 17 messages of two lines make 34 rows against 19 visible, so the last page starts 15 rows
  // down. The click at y 316 and the later hold both fall on the down button, while the press at y
  // 240 lies in the track.
  ProgramRun run = Run(name,
                       "key Enter\nwait 100\nscreenshot top.png\n"
                       "click 600 316\nscreenshot line1.png\n"
                       "key PgDn\nscreenshot last.png\n"
                       "move 600 240\npress\nwait 1\nmove 600 135\nwait 1\nrelease\n"
                       "screenshot dragged.png\n"
                       "move 600 316\npress\nwait 5\nrelease\nscreenshot held.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "top.png", "e2e", "scroll_top");
  ExpectMatchesGolden(dir_ / "line1.png", "e2e", "scroll_line1");
  ExpectMatchesGolden(dir_ / "last.png", "e2e", "scroll_last");
  // The drag has to end on the first row again, hence the golden of top.png; the hold then starts
  // from there.
  ExpectMatchesGolden(dir_ / "dragged.png", "e2e", "scroll_top");
  ExpectMatchesGolden(dir_ / "held.png", "e2e", "scroll_held");
}

}  // namespace
