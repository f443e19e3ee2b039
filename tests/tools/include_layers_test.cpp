// The include check on a small tree of its own: an include down or within a folder passes, one
// that points up fails, naming the file and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "archive/archive_fixture.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;
using archive_test::TempDir;

// Creates the folders above the file first, since an output stream makes a file but not its
// folders. A file already at that path is replaced.
void Write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeLayersTest, UpwardIncludesFailNamingTheFileAndTheRule) {
  TempDir dir;
  // The repository root lies two levels above the test data folder. The script is copied because
  // the commands below pass it no folder: the copy's place beside src is what ties the check to
  // the small tree.
  fs::path repo = fs::path(ATLAS16_TEST_DATA).parent_path().parent_path();
  fs::create_directories(dir / "scripts");
  fs::copy_file(repo / "scripts/include-edges.sh", dir / "scripts/include-edges.sh");
  Write(dir / "src/ui/window.h", "#include \"ui/hotspot.h\"\n#include \"state/run.h\"\n");
  Write(dir / "src/text/showfile.cpp", "#include \"archive/findfile.h\"\n");
  Write(dir / "src/main.cpp", "#include \"core/startup.h\"\n");
  const std::string script = "sh " + (dir / "scripts/include-edges.sh");

  ToolRun down = RunTool(script + " --check");
  EXPECT_EQ(down.status, 0) << down.output;
  ToolRun listing = RunTool(script);
  // One include line in the tree leads from text to archive, so the listing counts 1 for that
  // pair.
  EXPECT_NE(listing.output.find("text      -> archive   1"), std::string::npos) << listing.output;

  Write(dir / "src/archive/zoo.cpp", "#include \"archive/zoo.h\"\n#include \"text/textbuf.h\"\n");
  Write(dir / "src/state/paths.h", "#include \"ui/window.h\"\n");
  ToolRun up = RunTool(script + " --check");
  EXPECT_EQ(up.status, 1) << up.output;
  EXPECT_NE(up.output.find("src/archive/zoo.cpp includes text/: archive may include only "
                           "platform state image ui"),
            std::string::npos)
      << up.output;
  EXPECT_NE(up.output.find("src/state/paths.h includes ui/: state may include only platform"),
            std::string::npos)
      << up.output;
  // The message for src/state/paths.h names the folder ui/ and not the header, so window.h would
  // appear only if the permitted includes of src/ui/window.h were reported too.
  EXPECT_EQ(up.output.find("window.h"), std::string::npos) << up.output;
}

}  // namespace
