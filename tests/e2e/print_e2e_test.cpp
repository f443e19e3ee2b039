#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_test.h"

namespace {

// The opening screen is acknowledged, P jumps to the Print title and Enter opens the dialog,
// with the pointer on Go.
constexpr char kOpenPrint[] = "key Enter\nwait 1\nkey P\nkey Enter\nwait 2\n";

using PrintE2eTest = ProgramTest;

TEST_F(PrintE2eTest, GoWritesTheComposedFileAndTheSettings) {
  ProgramRun run = RunScript(std::string(kOpenPrint) + "key Enter\n", {"-Pprint.cfg"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string out = ReadWholeFile(dir_ / "NONAME.HPL");
  EXPECT_EQ(out.substr(0, 10), "\x1b&l6D\x1b&k0S");
  EXPECT_EQ(out.back(), '\f');
  EXPECT_EQ(
      ReadWholeFile(dir_ / "print.cfg"),
      "SELECT GRAF\r\nTEXT NOTEXT\r\nFORMAT HP300\r\nDEST DISK\r\nPRTPATH C:\\NONAME.HPL\r\n");
}

TEST_F(PrintE2eTest, SettingsFileSendsTheJobToAPort) {
  WriteWholeFile(dir_ / "print.cfg", "FORMAT IBM\r\nDEST LPT2\r\n");
  WriteWholeFile(dir_ / "lpt2.prn", "before ");
  ProgramRun run =
      RunScript(std::string(kOpenPrint) + "key Enter\n", {"--lpt", "2=lpt2.prn", "-Pprint.cfg"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string out = ReadWholeFile(dir_ / "lpt2.prn");
  EXPECT_EQ(out.substr(0, 10),
            "before \x1b"
            "2\x18");
  EXPECT_EQ(out.back(), '\f');
  EXPECT_FALSE(std::filesystem::exists(dir_ / "NONAME.IBM"));
}

TEST_F(PrintE2eTest, TypedFileName) {
  std::filesystem::create_directories(dir_ / "maps");
  // The Filename value is at 220,185; the prompt's preset goes at the first letter.
  ProgramRun run = RunScript(std::string(kOpenPrint) +
                             "click 220 185\ntype c:/maps/ohio\nkey Enter\nkey g\nkey Enter\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadWholeFile(dir_ / "maps" / "OHIO.HPL").substr(0, 5), "\x1b&l6D");
}

// The alert that refuses a typed drive closes on Enter: the release of the click that opened
// the prompt does not take the pointer off its Ok. Go then writes the typed name on drive C.
TEST_F(PrintE2eTest, EnterClosesTheAlertOfARefusedDrive) {
  ProgramRun run = RunScript(
      std::string(kOpenPrint) + "click 220 185\ntype d:x\nkey Enter\nkey Enter\nkey g\nkey Enter\n",
      {"-RC"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "X.HPL")) << run.err;
}

TEST_F(PrintE2eTest, CancelWritesNothing) {
  ProgramRun run = RunScript(std::string(kOpenPrint) + "key c\nkey Enter\n", {"-Pprint.cfg"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "NONAME.HPL"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "print.cfg"));
}

// Enter typed ahead: the second Enter clicks Go though no other input came between, and the
// job runs once (a file behind a port receives each job appended).
TEST_F(PrintE2eTest, EnterTypedAheadPrintsOnce) {
  WriteWholeFile(dir_ / "print.cfg", "DEST LPT1\r\n");
  ProgramRun run = RunScript("key Enter\nwait 1\nkey P\nkey Enter\nkey Enter\nwait 2\n",
                             {"--lpt", "1=lpt1.prn", "-Pprint.cfg"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string out = ReadWholeFile(dir_ / "lpt1.prn");
  ASSERT_EQ(out.substr(0, 5), "\x1b&l6D") << "the second Enter did not start the job";
  EXPECT_EQ(out.find("\x1b&l6D", 1), std::string::npos) << "the job ran twice";
}

}  // namespace
