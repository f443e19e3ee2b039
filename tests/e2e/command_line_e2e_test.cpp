// What a user at a shell sees of the host's command line: --help, --version and a bad option.
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace {

// Each test runs in a directory named after itself, so the tests share no files.
class CommandLineE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(CommandLineE2eTest, HelpAndVersionAnswerOnStandardOutput) {
  // START would be the macro argument of an ordinary run; --help has to win over it.
  ProgramRun help = RunProgram({"--help", "START"}, dir_);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"usage: atlas16 [host options]", "--headless", "--screenshot FILE",
                           "-APATHS", "-RLETTERS", "/?", "MACRO"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.out.find("Display:"), std::string::npos) << "the program must not start";

  ProgramRun version = RunProgram({"--version"}, dir_);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "atlas16 " ATLAS16_VERSION "\n");
}

// Each message names its option or file and why, on one line that starts with the program's
// name; nothing goes to standard output first.
TEST_F(CommandLineE2eTest, MessagesNameWhatTheyAreAbout) {
  WriteWholeFile(dir_ / "bad.txt", "move 1 2\njump\n");
  WriteWholeFile(dir_ / "empty.txt", "");
  const std::vector<std::string> noDisplay = {
      "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="};
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string firstLine;
    int status;
  } cases[] = {
      {{"--bogus"}, {}, "atlas16: unknown option --bogus", 2},
      {{"--scale", "9"}, {}, "atlas16: bad value for --scale: '9'", 2},
      {{"--headless", "--events"}, {}, "atlas16: --events needs a value", 2},
      {{"--events", "empty.txt"}, {}, "atlas16: --events needs --headless", 2},
      {{"--headless", "--events", "/nonexistent"},
       {},
       "atlas16: --events /nonexistent: No such file or directory",
       2},
      {{"--headless", "--events", "."}, {}, "atlas16: --events .: Is a directory", 2},
      {{"--headless", "--events", "bad.txt"},
       {},
       "atlas16: --events bad.txt:2: unknown action 'jump'",
       2},
      {{"START"},
       noDisplay,
       "atlas16: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); use "
       "--headless for batch runs",
       255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    ProgramRun run = RunProgram(c.args, dir_, c.env);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine) << run.err;
    // A bad option points to the help instead of printing the usage.
    if (c.status == 2 && run.err.find("option") != std::string::npos) {
      EXPECT_EQ(run.err, c.firstLine + "\nTry 'atlas16 --help'.\n");
    }
  }

  // After the program ran: its screenshot could not be written.
  ProgramRun shot = RunProgram(
      {"--headless", "--events", "empty.txt", "--screenshot", "/nonexistent/s.png"}, dir_);
  EXPECT_EQ(shot.status, 2);
  EXPECT_EQ(shot.err, "atlas16: --screenshot /nonexistent/s.png: No such file or directory\n");
}

}  // namespace
