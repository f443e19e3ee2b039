// make install into a staging directory, then the installed program, tools and atlas as a user
// gets them, started from a folder that is not the atlas's. A build without the demo atlas stages
// a tiny one made by the installed tools, its macro packed in a zoo archive, where the package
// puts the atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_screenshot.h"
#include "support/demo_atlas.h"
#include "support/golden.h"
#include "support/map_picture.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

class InstallE2eTest : public ::testing::Test {
 protected:
  // Short: the installed atlas's search directories hold at most 63 characters.
  void SetUp() override { dir_ = TestDir("inst"); }
  void TearDown() override { fs::remove_all(dir_); }

  // A map of colour 13 with its macro maps\START.MAC as a member of maps.zoo.
  void StageTinyAtlas(const fs::path& share) {
    fs::path atlas = share / "atlas16";
    fs::create_directories(atlas);
    std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight, 13);
    ASSERT_TRUE(testpic::WriteIndexedPng((dir_ / "plain.png").string(), px, testpic::kEgaRgb));
    ProgramRun img = RunProgramAt(bin_ + "/atlas16-img",
                                  {"encode", "plain.png", (atlas / "plain.map").string()}, dir_);
    ASSERT_EQ(img.status, 0) << img.err;
    WriteWholeFile(dir_ / "START.MAC", "loadg plain.map\n");
    ProgramRun zoo = RunProgramAt(bin_ + "/atlas16-zoo",
                                  {"a", (atlas / "maps.zoo").string(), "START.MAC"}, dir_);
    ASSERT_EQ(zoo.status, 0) << zoo.err;
    WriteWholeFile(atlas / "atlas.start", "APATH=.\nmacro=maps\\START.MAC\n");
  }

  // The installed program, headless, finding the atlas through XDG_DATA_DIRS alone.
  // Failure windows go to standard error.
  ProgramRun RunInstalled(const fs::path& dataDirs, const std::string& shot,
                          const std::string& events = "wait 400\nkey Enter\nwait 2\n") {
    WriteWholeFile(dir_ / "events.txt", events);
    return RunProgramAt(
        bin_ + "/atlas16",
        {"--headless", "--messages", "--events", "events.txt", "--screenshot", shot}, dir_,
        {"XDG_DATA_HOME=" + (dir_ / "no-home").string(), "XDG_DATA_DIRS=" + dataDirs.string()});
  }

  std::vector<uint32_t> Pixels(const std::string& shot) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(ReadPng((dir_ / shot).string(), &px, &w, &h, &error)) << error;
    return px;
  }

  fs::path dir_;
  std::string bin_;
};

TEST_F(InstallE2eTest, StagedInstallRunsTheInstalledAtlas) {
  fs::path stage = dir_ / "s";
  ProgramRun install =
      RunProgramAt(ATLAS16_CMAKE, {"--install", ATLAS16_BUILD_DIR, "--prefix", "/usr"}, dir_,
                   {"DESTDIR=" + stage.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  fs::path usr = stage / "usr";
  bin_ = (usr / "bin").string();
  for (const char* file :
       {"bin/atlas16", "bin/atlas16-zoo", "bin/atlas16-img", "bin/atlas16-printview",
        "bin/atlas16-check", "share/man/man1/atlas16.1.gz", "share/applications/atlas16.desktop",
        "share/icons/hicolor/scalable/apps/atlas16.svg",
        "share/icons/hicolor/32x32/apps/atlas16.png",
        "share/icons/hicolor/256x256/apps/atlas16.png", "share/doc/atlas16/copyright",
        "share/doc/atlas16/NOTICE"}) {
    EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
  }
  EXPECT_FALSE(fs::exists(dir_ / "usr")) << "DESTDIR was not honoured";
  ProgramRun desktop = RunProgramAt("/usr/bin/desktop-file-validate",
                                    {(usr / "share/applications/atlas16.desktop").string()}, dir_);
  EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;

  bool builtAtlas = fs::exists(usr / "share/atlas16/atlas.start");
  if (!builtAtlas) StageTinyAtlas(usr / "share");

  ProgramRun bare = RunInstalled(dir_ / "nothing", "bare.png");
  ASSERT_EQ(bare.status, 0) << bare.err;
  ProgramRun run = RunInstalled(usr / "share", "atlas.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<uint32_t> shown = Pixels("atlas.png");
  EXPECT_NE(shown, Pixels("bare.png")) << "the atlas changed nothing on the screen";
  if (!builtAtlas) {
    EXPECT_EQ(shown[300 * testpic::kWidth + 20], 0xFF000000u | testpic::kEgaRgb[13]);
    return;
  }

  // A place's text, from its archive in the atlas's places folder.
  std::string zoo = bin_ + "/atlas16-zoo";
  fs::path maps = usr / "share/atlas16/maps.zoo";
  std::string events = "wait 5\nkey Enter\nwait 10\n" +
                       ClickAt(LabelCentreIn(zoo, maps, "usa.mac", "Texas")) +
                       ClickAt(LabelCentreIn(zoo, maps, "tx.mac", "Austin, TX"));
  ProgramRun place = RunInstalled(usr / "share", "austin.png", events);
  ASSERT_EQ(place.status, 0) << place.err;
  EXPECT_EQ(place.err, "");
  ExpectMatchesGolden(dir_ / "austin.png", "e2e", "atlas-austin");
}

}  // namespace
