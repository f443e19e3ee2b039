// The demo atlas in whole-program runs: the opening picture, then the U.S. map once the user
// goes on. The atlas is the one the build made (build/atlas); a run sees it through links in a
// scratch folder, since the atlas names its files relative to the folder it runs from.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/run_program.h"

namespace {

class AtlasTourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::path atlas = ATLAS16_DEMO_ATLAS;
    if (!std::filesystem::exists(atlas / "maps.zoo")) GTEST_SKIP() << "no demo atlas in " << atlas;
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& entry : std::filesystem::directory_iterator(atlas)) {
      std::filesystem::create_symlink(entry.path(), dir_ / entry.path().filename());
    }
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  ProgramRun Tour(const std::string& events) {
    WriteWholeFile(dir_ / "events.txt", events);
    return RunProgram({"--headless", "--events", "events.txt", "-A.", "maps\\start.mac"}, dir_);
  }

  std::filesystem::path dir_;
};

// The start-up macro defines some two thousand groups while the opening picture is up; every
// command line polls the input, so the waits leave room for all of them.
TEST_F(AtlasTourTest, OpeningPictureThenTheUnitedStates) {
  ProgramRun run = Tour("wait 5\nscreenshot open.png\nkey Enter\nwait 6000\nscreenshot usa.png\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "open.png", "e2e", "atlas-opening");
  ExpectMatchesGolden(dir_ / "usa.png", "e2e", "atlas-usa");
}

}  // namespace
