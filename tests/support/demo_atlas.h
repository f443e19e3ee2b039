#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

struct Point2 {
  int x, y;
};

// The middle of the first label of that name in a map's macro (a member of mapsZoo), as the
// builder wrote it; zoo is the atlas16-zoo that reads it.
inline Point2 LabelCentreIn(const std::string& zoo, const std::filesystem::path& mapsZoo,
                            const std::string& member, const std::string& name) {
  std::string command = zoo + " x " + mapsZoo.string() + " " + member;
  FILE* p = popen(command.c_str(), "r");
  std::string text;
  char buf[4096];
  size_t n;
  while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  if (p) pclose(p);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int l, t, r, b;
    char rest[80] = "";
    if (sscanf(line.c_str(), "label %d %d %d %d %79[^\n]", &l, &t, &r, &b, rest) == 5 &&
        (rest == name || rest == "\"" + name + "\"")) {
      return {(l + r) / 2, (t + b) / 2};
    }
  }
  ADD_FAILURE() << "no label " << name << " in " << member;
  return {0, 0};
}

// Input script lines that click at p as a user would: move there, click, let it draw.
inline std::string ClickAt(Point2 p) {
  return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nclick " +
         std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 2\n";
}

// Whole-program runs on the demo atlas the build made (build/atlas), from a scratch folder that
// is not the atlas's: what the run writes stays there.
class DemoAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas_ = ATLAS16_DEMO_ATLAS;
    if (!std::filesystem::exists(atlas_ / "maps.zoo"))
      GTEST_SKIP() << "no demo atlas in " << atlas_;
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Runs the atlas's start-up macro with the input script; host options go before it.
  ProgramRun Tour(const std::string& events, std::vector<std::string> options = {},
                  const std::vector<std::string>& env = {}) {
    WriteWholeFile(dir_ / "events.txt", events);
    std::vector<std::string> args{"--headless", "--events", "events.txt"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-A" + atlas_.string(), "maps\\start.mac"});
    return RunProgram(args, dir_, env);
  }

  Point2 LabelCentre(const std::string& member, const std::string& name) {
    return LabelCentreIn(std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo", atlas_ / "maps.zoo",
                         member, name);
  }

  std::filesystem::path atlas_;
  std::filesystem::path dir_;
};
