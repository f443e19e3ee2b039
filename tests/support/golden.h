#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_screenshot.h"

// The reference NAME.png in tests/<folder>/golden, or one of its candidates (suffix "-NEW" or
// "-ACTUAL") beside it.
inline std::filesystem::path GoldenPath(const std::string& folder, const std::string& name,
                                        const std::string& suffix = "") {
  return std::filesystem::path(ATLAS16_TEST_DATA).parent_path() / folder / "golden" /
         (name + suffix + ".png");
}

// Compares a PNG with its reference, exactly. Nothing is accepted without a look: a missing
// reference is written as NAME-NEW.png and a mismatch as NAME-ACTUAL.png, both failing;
// renaming the candidate to NAME.png accepts it (tests/README.md). A match removes stale
// candidates.
inline void ExpectMatchesGolden(const std::filesystem::path& actual, const std::string& folder,
                                const std::string& name) {
  std::filesystem::path golden = GoldenPath(folder, name);
  std::filesystem::path fresh = GoldenPath(folder, name, "-NEW");
  std::filesystem::path changed = GoldenPath(folder, name, "-ACTUAL");
  std::vector<uint32_t> a;
  std::vector<uint32_t> g;
  int aw = 0, ah = 0, gw = 0, gh = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(actual.string(), &a, &aw, &ah, &error)) << error;
  constexpr auto kReplace = std::filesystem::copy_options::overwrite_existing;
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(actual, fresh, kReplace);
    FAIL() << "no reference " << golden << "; wrote " << fresh
           << ": look at it, then rename it to accept it";
  }
  ASSERT_TRUE(ReadPng(golden.string(), &g, &gw, &gh, &error)) << error;
  if (aw == gw && ah == gh && a == g) {
    std::filesystem::remove(fresh);
    std::filesystem::remove(changed);
    std::filesystem::remove(GoldenPath(folder, name, "-DIFF"));
    return;
  }
  std::filesystem::copy_file(actual, changed, kReplace);
  ADD_FAILURE() << actual << " differs from " << golden << "; wrote " << changed
                << ": compare the two (make goldens), then rename it to accept it";
}
