#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

// Whole-program runs on the demo atlas the build made (build/atlas). A run sees it through
// links in a scratch folder, since the atlas names its files relative to the folder it runs
// from; what the run writes stays in that folder.
class DemoAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas_ = ATLAS16_DEMO_ATLAS;
    if (!std::filesystem::exists(atlas_ / "maps.zoo"))
      GTEST_SKIP() << "no demo atlas in " << atlas_;
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& entry : std::filesystem::directory_iterator(atlas_)) {
      std::filesystem::create_symlink(entry.path(), dir_ / entry.path().filename());
    }
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Runs the atlas's start-up macro with the input script; host options go before it.
  ProgramRun Tour(const std::string& events, std::vector<std::string> options = {}) {
    WriteWholeFile(dir_ / "events.txt", events);
    std::vector<std::string> args{"--headless", "--events", "events.txt"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-A.", "maps\\start.mac"});
    return RunProgram(args, dir_);
  }

  std::filesystem::path atlas_;
  std::filesystem::path dir_;
};
