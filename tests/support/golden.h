#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_screenshot.h"

// Compares a PNG with the reference of that name in tests/<folder>/golden, exactly. A missing
// reference is written and the test fails; a mismatch writes NAME-ACTUAL.png beside it.
inline void ExpectMatchesGolden(const std::filesystem::path& actual, const std::string& folder,
                                const std::string& name) {
  std::filesystem::path golden =
      std::filesystem::path(ATLAS16_TEST_DATA).parent_path() / folder / "golden" / (name + ".png");
  std::vector<uint32_t> a;
  std::vector<uint32_t> g;
  int aw = 0, ah = 0, gw = 0, gh = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(actual.string(), &a, &aw, &ah, &error)) << error;
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(golden.parent_path());
    std::filesystem::copy_file(actual, golden);
    FAIL() << "no reference yet; wrote " << golden;
  }
  ASSERT_TRUE(ReadPng(golden.string(), &g, &gw, &gh, &error)) << error;
  bool same = aw == gw && ah == gh && a == g;
  if (!same) {
    std::filesystem::path out = golden;
    out.replace_filename(name + "-ACTUAL.png");
    std::filesystem::copy_file(actual, out, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << actual << " differs from " << golden << "; wrote " << out;
  }
}
