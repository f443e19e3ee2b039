// Every tool answers --help and --version on standard output, and refuses a malformed command
// line on standard error with status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

TEST(ToolCommandLine, HelpVersionAndUsageErrors) {
  std::filesystem::path dir = TestDir("tool-cli");
  for (const char* tool :
       {"atlas16-zoo", "img/atlas16-img", "atlas16-printview", "atlas16-check", "atlas16-atlas"}) {
    std::string exe = std::string(ATLAS16_TOOLS_DIR) + "/" + tool;
    std::string name = std::filesystem::path(tool).filename().string();
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(exe)) {
      ADD_FAILURE() << exe << " was not built";
      continue;
    }
    ProgramRun help = RunProgramAt(exe, {"--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    ProgramRun version = RunProgramAt(exe, {"--version"}, dir);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name + " " ATLAS16_VERSION "\n");

    ProgramRun wrong = RunProgramAt(exe, {"--no-such-option"}, dir);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err.rfind("usage: " + name + " ", 0), 0u) << wrong.err;
    EXPECT_TRUE(wrong.err.ends_with("Try '" + name + " --help'.\n")) << wrong.err;
  }
  std::filesystem::remove_all(dir);
}

// A directory given where a tool reads a file is refused with the reason, not an abort.
TEST(ToolCommandLine, ADirectoryAsTheInputFileIsRefused) {
  std::filesystem::path dir = TestDir("tool-cli-dir");
  std::filesystem::create_directories(dir / "sub");
  const struct {
    const char* tool;
    std::vector<std::string> args;
  } cases[] = {
      {"atlas16-zoo", {"a", "t.zoo", "sub"}},
      {"atlas16-printview", {"sub", "out.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    ProgramRun run = RunProgramAt(std::string(ATLAS16_TOOLS_DIR) + "/" + c.tool, c.args, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(c.tool) + ": sub: Is a directory\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "t.zoo"));
  std::filesystem::remove_all(dir);
}

// An archive that cannot be read is named with the system's reason.
TEST(ToolCommandLine, AnArchiveThatCannotBeReadSaysWhy) {
  std::filesystem::path dir = TestDir("tool-cli-archive");
  std::filesystem::create_directories(dir);
  for (const char* command : {"l", "t"}) {
    SCOPED_TRACE(command);
    ProgramRun run =
        RunProgramAt(std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo", {command, "gone.zoo"}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "atlas16-zoo: gone.zoo: No such file or directory\n");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
