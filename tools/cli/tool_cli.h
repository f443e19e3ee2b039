#pragma once

#include <cstdio>
#include <cstring>

// A tool's texts: its name, its usage lines ("usage: NAME ...\n") and what it does.
struct ToolText {
  const char* name;
  const char* usage;
  const char* about;
};

// Answers --help (usage and what the tool does) or --version on standard output when one is
// among the arguments; true then, and the tool ends with status 0.
inline bool AnsweredHelpOrVersion(int argc, char** argv, const ToolText& tool) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\n%s", tool.usage, tool.about);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", tool.name, ATLAS16_VERSION);
      return true;
    }
  }
  return false;
}

// A malformed command line: the usage on standard error, status 2.
inline int UsageError(const ToolText& tool) {
  std::fputs(tool.usage, stderr);
  std::fprintf(stderr, "Try '%s --help'.\n", tool.name);
  return 2;
}
