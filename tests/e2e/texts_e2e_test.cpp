/*
 * Loads a small text file through the start-up macro, then opens two of its texts from the
 * pull-down and compares the screens. The test's input files and screenshots lie together in its
 * own directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/golden.h"
#include "support/run_program.h"

namespace {

class TextsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(TextsE2eTest, TextTitleToItemToTextWindow) {
  // A line starting with a dot opens a new text and holds two names split by a bar; the lines up
  // to the next dot are its body.
  WriteWholeFile(dir_ / "texts.txt",
                 "Texts of the demo atlas\r\n"
                 ".The Great Plains|Plains\r\n"
                 "The Great Plains lie between the Mississippi and the Rocky Mountains. They\r\n"
                 "rise slowly from the east to the west.\r\n\r\n"
                 "Wheat grows in the north, cotton in the south.\r\n"
                 ".Climate of the Plains|Climate\r\n"
                 "Dry in the west, wetter in the east.\r\n");
  WriteWholeFile(dir_ / "startup.mac", "indent 4\nloadt texts.txt\n");
  // Item rows are 14 pixels apart, so y 21 hits the first and y 35 the second. The last move takes
  // the pointer off the menu before the shot.
  WriteWholeFile(dir_ / "events.txt",
                 "key Enter\nwait 100\n"
                 "move 10 7\nmove 10 21\nwait 1\nscreenshot list.png\n"
                 "click 10 21\nwait 1\nscreenshot plains.png\n"
                 "move 10 35\nclick 10 35\nwait 1\nmove 300 300\nwait 1\nscreenshot climate.png\n");
  ProgramRun run = RunProgram({"--headless", "--events", "events.txt", "startup.mac"}, dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "list.png", "e2e", "text_list");
  ExpectMatchesGolden(dir_ / "plains.png", "e2e", "text_plains");
  ExpectMatchesGolden(dir_ / "climate.png", "e2e", "text_climate");
}

}  // namespace
