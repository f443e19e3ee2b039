// The image commands in whole-program runs: an opening picture from the start-up macro, and a
// map that replaces it below the menu bar.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/map_image.h"
#include "support/run_program.h"

namespace {

// Colour bands, a box where the prompt goes and a frame round the whole screen.
std::vector<uint8_t> OpeningPicture() {
  std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight);
  for (int y = 0; y < testpic::kHeight; ++y) {
    for (int x = 0; x < testpic::kWidth; ++x) {
      // Bands are 50 rows high, counted from colour 1: row 120 gets 1 + 120 / 50 = 3.
      uint8_t c = static_cast<uint8_t>(1 + y / 50);
      if (x < 4 || x >= testpic::kWidth - 4 || y < 4 || y >= testpic::kHeight - 4) c = 14;
      // The box is painted last, so it wins over the bands. Its corners, both inclusive, are the
      // four numbers the tests pass to loadopen; change them together.
      if (x >= 232 && x <= 407 && y >= 300 && y <= 330) c = 15;
      px[y * testpic::kWidth + x] = c;
    }
  }
  return px;
}

class ImageE2eTest : public ::testing::Test {
 protected:
  // The atlas directory must exist before the maps are written into it. An empty result from
  // MakeMapImage counts as failure, and a failed ASSERT here keeps the test body from running.
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directory(dir_ / "atlas");
    ASSERT_FALSE(testpic::MakeMapImage((dir_ / "atlas/open.map").string(), OpeningPicture(),
                                       testpic::kEgaRgb)
                     .empty());
    ASSERT_FALSE(testpic::MakeMapImage((dir_ / "atlas/usa.map").string(), testpic::MapLike(),
                                       testpic::kEgaRgb)
                     .empty());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The program runs inside dir_, so events.txt and -Aatlas are relative to it, and the macros can
  // name their maps without a directory. Both files are rewritten on each call.
  ProgramRun Run(const std::string& macro, const std::string& events) {
    WriteWholeFile(dir_ / "atlas/start.mac", macro);
    WriteWholeFile(dir_ / "events.txt", events);
    return RunProgram({"--headless", "--events", "events.txt", "-Aatlas", "start.mac"}, dir_);
  }

  std::filesystem::path dir_;
};

TEST_F(ImageE2eTest, OpeningPictureStaysWhileTheRunGoesOn) {
  ProgramRun run =
      Run("loadopen open.map 232 300 407 330\n",
          "wait 5\nscreenshot open.png\nmove 300 200\nwait 400\nscreenshot late.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "open.png", "e2e", "opening-picture");
  // The late shot is held to the same golden as the first, so neither the pointer's move nor the
  // long wait may alter a pixel.
  ExpectMatchesGolden(dir_ / "late.png", "e2e", "opening-picture");
}

TEST_F(ImageE2eTest, MapReplacesTheOpeningPictureBelowTheMenuBar) {
  // loadg follows loadopen directly in the macro, yet the first shot must still show the opening
  // picture; the map is expected only after Enter.
  ProgramRun run = Run("loadopen open.map 232 300 407 330\nloadg usa.map\n",
                       "wait 5\nscreenshot open.png\nkey Enter\nwait 1\nscreenshot map.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "open.png", "e2e", "opening-picture");
  ExpectMatchesGolden(dir_ / "map.png", "e2e", "map-under-menubar");
}

}  // namespace
