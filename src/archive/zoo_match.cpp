#include "archive/zoo_match.h"

bool ZooNameMatches(const char* name, const char* pattern) {
  const char* starPattern = nullptr;  // just after the last '*'
  const char* starName = nullptr;     // where that '*' began to match
  for (;;) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*name == '\0' && *pattern == '\0') {
      return true;
    } else if (*name != '\0' && (*pattern == '?' || *pattern == *name)) {
      ++name;
      ++pattern;
    } else if (starPattern && *starName != '\0') {
      // Let the '*' take one more character and try the rest again.
      name = ++starName;
      pattern = starPattern;
    } else {
      return false;
    }
  }
}
