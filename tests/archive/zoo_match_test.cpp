/*
 * Checks the wildcard matcher against a table of names, patterns and expected answers. The harder
 * rows make '*' give characters back: in "abc" with "*?" it may take only "ab", and in "abcbd"
 * with "a*bd" it must go on past the first 'b', which is followed by 'c'.
 */
#include "archive/zoo_match.h"

#include <gtest/gtest.h>

namespace {

TEST(ZooNameMatches, Patterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"usa.mac", "usa.mac", true},
      {"usa.mac", "USA.MAC", false},  // case-sensitive
      {"usa.mac", "usa.ma", false},   // the whole name
      {"usa.mac", "usa.macx", false},
      {"usa.mac", "*", true},
      {"", "*", true},
      {"usa.mac", "*.mac", true},
      {"usa.mac", "u*", true},
      {"usa.mac", "*.idx", false},
      {"usa.mac", "u?a.mac", true},
      {"usa.mac", "usa.mac?", false},  // '?' needs a character
      {"ab", "a?", true},
      {"a", "a?", false},
      {"abcbd", "a*bd", true},  // the '*' has to take "bc"
      {"aXbXc", "a*b*c", true},
      {"abc", "a*b", false},
      {"abc", "*?", true},
      {"abc", "a**c", true},
      {"a", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(ZooNameMatches(c.name, c.pattern), c.matches);
  }
}

}  // namespace
