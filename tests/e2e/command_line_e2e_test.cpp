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

TEST_F(CommandLineE2eTest, MalformedHostOptionIsOneLineAndStatus2) {
  ProgramRun run = RunProgram({"--scale", "9"}, dir_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  // The first newline must also be the last character, which proves exactly one line. The check
  // for empty output has to come first: on an empty string size() - 1 wraps to npos, which equals
  // a failed find, and this would pass.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(run.err.rfind("bad value for --scale: '9'; usage: atlas16 ", 0), 0u) << run.err;
}

}  // namespace
