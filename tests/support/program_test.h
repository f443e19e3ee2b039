#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

// Whole-program runs on the headless backend in a fresh directory per test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the program with the input script and the arguments, in the test's directory.
  ProgramRun RunScript(const std::string& script, std::vector<std::string> args = {}) {
    WriteWholeFile(dir_ / "events.txt", script);
    args.insert(args.begin(), {"--headless", "--events", "events.txt"});
    return RunProgram(args, dir_);
  }

  std::filesystem::path dir_;
};
