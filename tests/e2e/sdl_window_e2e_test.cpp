// The demo atlas in a real window on a virtual X server, driven from outside as a user would:
// Enter on the opening picture, a click on a label, F12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/demo_atlas.h"
#include "support/golden.h"

namespace {

using SdlWindowTest = DemoAtlasTest;

TEST_F(SdlWindowTest, EnterAndAClickLeadToAStateMap) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is missing";
  Point2 texas = LabelCentre("usa.mac", "Texas");
  std::filesystem::path pictures = dir_ / "pictures";
  std::filesystem::create_directories(pictures);
  std::filesystem::path script =
      std::filesystem::path(ATLAS16_TEST_DATA).parent_path() / "e2e" / "sdl_window.sh";
  ProgramRun run = RunProgramAt(
      "/usr/bin/xvfb-run",
      {"-a", "-s", "-screen 0 1024x768x24", "sh", script.string(), ATLAS16_EXE, atlas_.string(),
       std::to_string(texas.x), std::to_string(texas.y)},
      dir_,
      {"XDG_PICTURES_DIR=" + pictures.string(), "XDG_CONFIG_HOME=" + (dir_ / "config").string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::filesystem::path shot;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) shot = entry.path();
  ASSERT_FALSE(shot.empty()) << "F12 saved nothing\n" << run.err;
  // The window shows the same screen as a headless run that clicks the same label.
  ExpectMatchesGolden(shot, "e2e", "atlas-texas");
}

}  // namespace
