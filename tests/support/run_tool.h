#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs a shell command line with its standard output and error captured.
struct ToolRun {
  int status = -1;     // the exit status, -1 when it did not exit
  std::string output;  // standard output and error
};

inline ToolRun RunTool(const std::string& command) {
  ToolRun run;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return run;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) run.output.append(buf, n);
  int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline bool HaveTool(const char* name) {
  return RunTool(std::string("command -v ") + name).status == 0;
}
