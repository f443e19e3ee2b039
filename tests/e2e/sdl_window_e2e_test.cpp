// The demo atlas in a real window on a virtual X server, driven from outside as a user would:
// Enter on the opening picture, a click on a label, F12.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/demo_atlas.h"
#include "support/golden.h"

namespace {

using SdlWindowTest = DemoAtlasTest;

TEST_F(SdlWindowTest, EnterAndAClickLeadToAStateMap) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && "
                  "command -v xprop >/dev/null") != 0)
    GTEST_SKIP() << "xvfb-run, xdotool or xprop is missing";
  Point2 texas = LabelCentre("usa.mac", "Texas");
  std::filesystem::path pictures = dir_ / "pictures";
  std::filesystem::create_directories(pictures);
  std::filesystem::path script =
      std::filesystem::path(ATLAS16_TEST_DATA).parent_path() / "e2e" / "sdl_window.sh";
  ProgramRun run =
      RunProgramAt("/usr/bin/xvfb-run",
                   {"-a", "-s", "-screen 0 1024x768x24", "sh", script.string(), ATLAS16_EXE,
                    atlas_.string(), std::to_string(texas.x), std::to_string(texas.y)},
                   dir_,
                   {"XDG_PICTURES_DIR=" + pictures.string(),
                    "XDG_CONFIG_HOME=" + (dir_ / "config").string(), "LC_ALL=C"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The title bar names the map, even in the "C" locale.
  EXPECT_NE(run.out.find("_NET_WM_NAME = \"Texas \u2014 atlas16\""), std::string::npos) << run.out;
  std::filesystem::path shot;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) shot = entry.path();
  ASSERT_FALSE(shot.empty()) << "F12 saved nothing\n" << run.err;
  // The window shows the same screen as a headless run that clicks the same label.
  ExpectMatchesGolden(shot, "e2e", "atlas-texas");
}

// A saved size larger than the 1280 x 1024 screen opens framed, in full view, and is not kept.
TEST_F(SdlWindowTest, ASizeLargerThanTheScreenIsFittedUnderAWindowManager) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && "
                  "command -v openbox >/dev/null && command -v xprop >/dev/null") != 0)
    GTEST_SKIP() << "xvfb-run, xdotool, xprop or openbox is missing";
  std::filesystem::path config = dir_ / "config";
  std::filesystem::create_directories(config / "atlas16");
  std::ofstream(config / "atlas16/window.conf") << "width=2880\nheight=2160\nfullscreen=0\n";
  std::filesystem::path script =
      std::filesystem::path(ATLAS16_TEST_DATA).parent_path() / "e2e" / "sdl_fit.sh";
  // xvfb-run -a starts at the same server number in every run: two at once may both take it.
  std::string server = std::to_string(200 + getpid() % 500);
  ProgramRun run =
      RunProgramAt("/usr/bin/xvfb-run",
                   {"-a", "-n", server, "-s", "-screen 0 1280x1024x24", "sh", script.string(),
                    ATLAS16_EXE, "-A" + atlas_.string(), "maps\\start.mac"},
                   dir_,
                   // Under a window manager SDL loads X libraries that it unloads at exit;
                   // what they keep can only be reported without a name, so leaks are not
                   // looked for in this run (the other window test looks for them).
                   {"XDG_CONFIG_HOME=" + config.string(), "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_NE(run.out.find("frame "), std::string::npos) << run.out;
  std::istringstream out(run.out.substr(run.out.find("frame ")));
  std::string word;
  int left = -1, top = -1, right = 0, bottom = 0, width = 0, height = 0;
  out >> word >> left >> top >> right >> bottom >> word >> width >> height;
  ASSERT_EQ(word, "inside") << run.out;
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0) << "the title bar is in reach";
  EXPECT_LE(right, 1280) << run.out;
  EXPECT_LE(bottom, 1024);
  EXPECT_NEAR(width * 3, height * 4, 8) << "the saved shape is kept";
  EXPECT_GT(top, 0) << "framed by the window manager";

  std::string warning;
  std::ifstream saved(config / "atlas16/window.conf");
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_EQ(text.str(),
            "# atlas16 window, as the last run left it\nwidth=" + std::to_string(width) +
                "\nheight=" + std::to_string(height) + "\nfullscreen=0\naspect=on\n");
}

}  // namespace
