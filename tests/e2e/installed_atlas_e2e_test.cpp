// A plain atlas16 starts the atlas installed in the XDG data directories; a macro or search path
// on the command line, or a path variable, wins. Each tiny atlas shows a map of one colour.
#include <gtest/gtest.h>

#include "platform/png_screenshot.h"
#include "support/map_image.h"
#include "support/run_program.h"

namespace {

// Builds tiny atlases under a scratch directory, runs the program headless and tells which atlas
// it started by the colour of one pixel. A test calls MakeAtlas for each data directory it needs,
// with a different colour index each time, then Shown with the arguments and environment of one
// run.
class InstalledAtlasE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short: file resolution takes search directories of at most 63 characters.
    dir_ = TestDir(test_name_);
    WriteWholeFile(dir_ / "events.txt", "");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // <data>/atlas16: atlas.start and a macro in maps/ loading a map of colour index c.
  void MakeAtlas(const std::string& data, uint8_t c) {
    // The XDG variables must name the parent of atlas16: for "system" that is dir_/system, not
    // dir_/system/atlas16.
    std::filesystem::path root = dir_ / data / "atlas16";
    std::filesystem::create_directories(root / "maps");
    std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight, c);
    // A fatal assertion returns only from this helper, so the calling test goes on after a failure
    // here.
    ASSERT_FALSE(
        testpic::MakeMapImage((root / "maps/plain.map").string(), px, testpic::kEgaRgb).empty());
    WriteWholeFile(root / "maps/START.MAC", "loadg plain.map\n");
    WriteWholeFile(root / "atlas.start", "# a test atlas\nAPATH=maps\nmacro=START.MAC\n");
  }

  // The colour shown below the menu bar, away from the opening window, when the run ends.
  uint32_t Shown(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 ProgramRun* run) {
    std::vector<std::string> all{"--headless", "--events", "events.txt", "--screenshot", "end.png"};
    // The case's own arguments come last, so a macro name follows the switches.
    all.insert(all.end(), args.begin(), args.end());
    *run = RunProgram(all, dir_, env);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string error;
    // An unreadable screenshot gives 0, the same value as a black pixel, so callers check the
    // run's status and error output too.
    if (!ReadPng((dir_ / "end.png").string(), &px, &w, &h, &error)) return 0;
    // Pixels lie row by row: in a picture 640 wide, x 20 and y 300 is index 192020. The mask drops
    // the top byte, leaving plain RGB to compare with kEgaRgb.
    return px[300 * w + 20] & 0xFFFFFF;
  }

  std::filesystem::path dir_;
  // SetUp reads this, so a new name takes effect only when SetUp runs again.
  const char* test_name_ = "xdg";
};

TEST_F(InstalledAtlasE2eTest, FoundThroughTheDataDirectoriesUnlessTheRunSaysOtherwise) {
  MakeAtlas("home-data", 2);
  MakeAtlas("system", 4);
  MakeAtlas("other", 9);
  std::filesystem::create_directories(dir_ / "local");
  WriteWholeFile(dir_ / "local/START.MAC", "loadg plain.map\n");
  WriteWholeFile(dir_ / "local/ABS.MAC", "loadg local\\plain.map\n");
  std::filesystem::copy(dir_ / "other/atlas16/maps/plain.map", dir_ / "local/plain.map");
  std::string home = "XDG_DATA_HOME=" + (dir_ / "home-data").string();
  // Neither "nothing" nor "empty" is created, so the search has to pass over both before it
  // reaches "system".
  std::string noHome = "XDG_DATA_HOME=" + (dir_ / "nothing").string();
  std::string dirs =
      "XDG_DATA_DIRS=" + (dir_ / "empty").string() + ":" + (dir_ / "system").string();
  // Colour 2 stands for home-data, 4 for system and 9 for the map copied into local. Where 0 is
  // expected, local may be on the path, but no argument names its START.MAC.
  struct Case {
    const char* name;
    std::vector<std::string> args, env;
    uint32_t shown;
  } cases[] = {
      {"data home first", {}, {home, dirs}, testpic::kEgaRgb[2]},
      {"then the data directories in order", {}, {noHome, dirs}, testpic::kEgaRgb[4]},
      {"device and other switches keep it", {"/E:4", "-m"}, {home, dirs}, testpic::kEgaRgb[2]},
      {"a macro argument wins", {"-Alocal", "START.MAC"}, {home, dirs}, testpic::kEgaRgb[9]},
      {"an absolute macro path wins",
       {(dir_ / "local/ABS.MAC").string()},
       {home, dirs},
       testpic::kEgaRgb[9]},
      {"-A alone wins", {"-Alocal"}, {home, dirs}, 0},
      {"APATH wins", {}, {home, dirs, "APATH=local"}, 0},
      {"nothing installed", {}, {noHome, "XDG_DATA_DIRS=/nonexistent"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    EXPECT_EQ(Shown(c.args, c.env, &run), c.shown);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(InstalledAtlasE2eTest, BrokenAtlasStartIsAWarning) {
  // The fixture has already made the "xdg" directory; it must go before dir_ changes, because
  // TearDown removes only the current one.
  std::filesystem::remove_all(dir_);
  test_name_ = "xdg-broken";
  SetUp();
  MakeAtlas("system", 4);
  std::filesystem::create_directories(dir_ / "home-data/atlas16");
  // There is no macro= line, so this atlas cannot start although it comes first; the run falls
  // back to "system".
  WriteWholeFile(dir_ / "home-data/atlas16/atlas.start", "APATH=maps\n");
  ProgramRun run;
  EXPECT_EQ(Shown({},
                  {"XDG_DATA_HOME=" + (dir_ / "home-data").string(),
                   "XDG_DATA_DIRS=" + (dir_ / "system").string()},
                  &run),
            testpic::kEgaRgb[4]);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "atlas16: installed atlas skipped: " +
                         (dir_ / "home-data/atlas16/atlas.start").string() +
                         ": no start-up macro\n");
}

}  // namespace
