// The review flow of golden pictures: candidates are written beside the reference and fail until
// renamed; golden-diff shows where a candidate differs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "support/golden.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;
using archive_test::TempDir;

// A 4 x 2 picture of colour 0 with colour 1 at pixel `dot` (none when negative).
void WritePicture(const fs::path& path, int dot) {
  IndexedPicture p;
  p.width = 4;
  p.height = 2;
  p.indices.assign(8, 0);
  if (dot >= 0) p.indices[static_cast<size_t>(dot)] = 1;
  p.colors[0] = 0x0000AA;
  p.colors[1] = 0xFFFFFF;
  std::string error;
  ASSERT_TRUE(WritePalettePng(path.string(), p, &error)) << error;
}

// The gtest-spi checks take no local variables: the folder and the picture live here.
std::string area;
fs::path shot;

TEST(GoldenTest, CandidatesFailUntilRenamed) {
  TempDir dir;
  area = dir.path();  // an absolute folder stands for tests/<folder>
  shot = dir / "shot.png";
  fs::path golden = GoldenPath(area, "map");
  WritePicture(shot, -1);

  EXPECT_FATAL_FAILURE(ExpectMatchesGolden(shot, area, "map"), "map-NEW.png");
  EXPECT_FALSE(fs::exists(golden));
  ASSERT_TRUE(fs::exists(GoldenPath(area, "map", "-NEW")));
  fs::rename(GoldenPath(area, "map", "-NEW"), golden);
  ExpectMatchesGolden(shot, area, "map");

  WritePicture(shot, 5);
  EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(shot, area, "map"), "map-ACTUAL.png");
  ASSERT_TRUE(fs::exists(GoldenPath(area, "map", "-ACTUAL")));
  // The reference stays as it was until the candidate is renamed over it.
  WritePicture(shot, -1);
  ExpectMatchesGolden(shot, area, "map");
  EXPECT_FALSE(fs::exists(GoldenPath(area, "map", "-ACTUAL")));
}

TEST(GoldenTest, DiffMarksTheDifferingPixels) {
  TempDir dir;
  WritePicture(dir / "ref.png", -1);
  WritePicture(dir / "cand.png", 6);
  std::string diff = dir / "diff.png";
  const std::string command = std::string(ATLAS16_GOLDEN_DIFF) + " " + (dir / "ref.png") + " ";

  ToolRun changed = RunTool(command + (dir / "cand.png") + " " + diff);
  EXPECT_EQ(changed.status, 1) << changed.output;
  EXPECT_NE(changed.output.find("1 of 4 x 2 pixels differ"), std::string::npos) << changed.output;
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(diff, &px, &w, &h, &error)) << error;
  ASSERT_EQ(px.size(), 8u);
  for (size_t i = 0; i < px.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(px[i] == 0xFFFF0000, i == 6);
  }

  ToolRun same = RunTool(command + (dir / "ref.png") + " " + diff);
  EXPECT_EQ(same.status, 0) << same.output;
}

}  // namespace
