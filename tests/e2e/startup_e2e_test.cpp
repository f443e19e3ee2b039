/*
 * Runs the program with chosen arguments, environment and input scripts, and checks how it starts
 * and ends. Each test judges a run by its exit status, its two output streams and the screenshots
 * its script asked for, which are compared with golden pictures. Refused input must give its own
 * non-zero status, while a listing, a used-up script and Quit all give 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/golden.h"
#include "support/program_test.h"

namespace {

using StartupE2eTest = ProgramTest;

// Searching backwards from position 0 can match only at the start of a line, so each line adds 0
// or 1.
int CountLinesStartingWith(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
  return n;
}

// The listing needs no display, whether the switch is an argument or comes from METAPARM.
TEST_F(StartupE2eTest, DeviceListing) {
  const std::vector<std::string> noDisplay = {
      "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="};
  std::vector<std::string> metaparm = noDisplay;
  metaparm.push_back("METAPARM=/E:4/?");
  const struct {
    std::vector<std::string> args, env;
  } cases[] = {
      {{"--headless", "/E:4", "/?"}, {}},
      {{"/?"}, noDisplay},
      {{"START"}, metaparm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    ProgramRun run = RunProgram(c.args, dir_, c.env);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("\n Cmd Line   Graphics Device", 0), 0u);
    // The heading also starts with a space, but no slash follows it, so it is not counted.
    EXPECT_EQ(CountLinesStartingWith(run.out, " /"), 64 + 6);
    EXPECT_EQ(CountLinesStartingWith(run.out, "Display:"), 0) << "nothing is chosen";
  }
}

TEST_F(StartupE2eTest, NormalRunReportsTheDevicesAndEndsWithZero) {
  ProgramRun run = RunScript("");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Display: IBM EGA, 640x350 16 color\nMouse:   Microsoft compatible mouse driver\n");
}

TEST_F(StartupE2eTest, UnservedDisplayModeEndsWith255) {
  ProgramRun run = RunScript("", {"/A:2"});
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.err.find(" returned from InitGrafix()\n"), std::string::npos) << run.err;
}

TEST_F(StartupE2eTest, BadInputScriptLineEndsWithStatus2) {
  ProgramRun run = RunScript("move 1 2\nfly away\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(":2:"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "graphics never started";
}

TEST_F(StartupE2eTest, MalformedHostOptionEndsWithStatus2) {
  ProgramRun run = RunProgram({"--headless", "--scale", "lots"}, dir_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "atlas16: bad value for --scale: 'lots'\nTry 'atlas16 --help'.\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(StartupE2eTest, OpeningScreenShowsUntilEnter) {
  // Five ticks are far below the 360 that end the screen unaided, so Enter must be what brings the
  // menu bar.
  ProgramRun run =
      RunScript("wait 5\nscreenshot open.png\nkey Enter\nwait 1\nscreenshot after.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "open.png", "e2e", "opening");
  ExpectMatchesGolden(dir_ / "after.png", "e2e", "menubar");
}

TEST_F(StartupE2eTest, OpeningScreenEndsAfter360Ticks) {
  // The pictures fall at about 300 and 400 ticks, either side of 360, and no key is sent.
  ProgramRun run = RunScript("wait 300\nscreenshot early.png\nwait 100\nscreenshot late.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "early.png", "e2e", "opening");
  ExpectMatchesGolden(dir_ / "late.png", "e2e", "menubar");
}

TEST_F(StartupE2eTest, ClickOnQuitEnds) {
  ProgramRun run = RunScript("key Enter\nclick 620 7\nwait 10\nscreenshot never.png\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // A script that runs out also ends with 0, so only the missing picture shows that the click
  // ended the run.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png")) << "the script was not used up";
}

}  // namespace
