#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Tests that need something from outside the repository (the shared test data, an independent
// reader of our files) skip with a message when it is absent, as in a user's clone. Where
// ATLAS16_REQUIRE_OUTSIDE is set (CI: .ci/run), a missing one fails the test instead.
inline bool OutsideRequired() {
  const char* v = std::getenv("ATLAS16_REQUIRE_OUTSIDE");
  return v && *v && std::string(v) != "0";
}

// The shared test data folder: $ATLAS16_TESTDATA_DIR, else the build's ATLAS16_TESTDATA_DIR.
inline std::string SharedTestData() {
  const char* v = std::getenv("ATLAS16_TESTDATA_DIR");
  return v && *v ? v : ATLAS16_TESTDATA_DIR;
}

// Ends the test (or the helper it is in) when present is false: skipped, or failed where the
// outside is required.
#define NEED_FROM_OUTSIDE(present, what)                                                  \
  do {                                                                                    \
    if (!(present)) {                                                                     \
      if (OutsideRequired()) GTEST_FAIL() << what << " (ATLAS16_REQUIRE_OUTSIDE is set)"; \
      GTEST_SKIP() << what;                                                               \
    }                                                                                     \
  } while (0)
