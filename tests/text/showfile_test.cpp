/*
 * Runs the showfile command and TextFileShow() on loose files, archive members and text groups,
 * and compares the shared text buffer with the text expected. The command appends the lines of a
 * file to what the buffer already holds, while TextFileShow() starts afresh and formats, so its
 * lines come back with a blank on each side. The fixture points APATH at a scratch directory,
 * where plain names are found; a test that needs another place sets APATH or TPATH itself.
 */
#include "text/showfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/mainloop.h"
#include "core/menubar.h"
#include "script/command.h"
#include "script/mapgroups.h"
#include "support/outside.h"
#include "text/textitems_fixture.h"
#include "ui/dialog_fixture.h"
#include "ui/menu.h"

namespace {

using ShowfileTest = TextItemsTest;

TEST_F(ShowfileTest, AppendsTheFileAndShowsIt) {
  // The CR of each line end is dropped, the tab after "second" comes out as two blanks, and the 75
  // w's are split into 70 and 5, the rest indented by eight blanks.
  Write("notes.txt", "first line\r\nsecond\tline\r\n" + std::string(75, 'w') + "\r\n");
  TextPutString("an earlier message\n");
  EXPECT_EQ(DoCommand("showfile notes.txt"), 0);
  EXPECT_NE(textWindow, nullptr);
  EXPECT_EQ(BufferText(), "an earlier message\nfirst line\nsecond  line\n" + std::string(70, 'w') +
                              "\n        wwwww\n")
      << "unchanged, lines longer than 70 wrapped by the buffer";
  ExpectScreen("showfile");
}

TEST_F(ShowfileTest, Failures) {
  // A failed command returns -1 and leaves its message in the buffer without opening a window.
  // TextFileShow() differs here: it shows its message in a window.
  EXPECT_EQ(DoCommand("showfile missing.txt Title"), -1);
  EXPECT_EQ(BufferText(), "missing.txt: No such file or directory\n");
  EXPECT_EQ(textWindow, nullptr);

  // The prompt that would ask for the name cannot be opened: nothing happens.
  TextReset();
  // The window named "prompt" is held open until the checks are done. The command then gives up
  // with status 0, not the -1 of a missing file.
  Window* taken = wopen("prompt", 0, 100, 50, 20);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(DoCommand("showfile"), 0);
  EXPECT_EQ(BufferText(), "");
  EXPECT_EQ(textWindow, nullptr);
  wclose(taken);
}

TEST_F(ShowfileTest, AsksForTheName) {
  Write("typed.txt", "a typed name\n");
  std::string label;
  // The prompt is 610 pixels wide at x 15, y 327; its label starts at x 9, baseline 12.
  KeyFeed feed(ScriptKeys("type typed.txt\nkey Enter"), [&](size_t given) {
    // The label has to be read while no key has been given yet, as the prompt is gone once Enter
    // is taken. The position is 15 + 9 = 24 and 327 + 12 = 339, and 10 is the length of "Filename:
    // ".
    if (given == 0) label = ReadBack(24, 339, 10);
  });
  SetBackend(&feed);
  EXPECT_EQ(DoCommand("showfile"), 0);
  // The feed is a local object, so it must not stay the backend after the test returns.
  SetBackend(nullptr);
  ResetHostQuit();
  EXPECT_EQ(label, "Filename: ");
  EXPECT_EQ(BufferText(), "a typed name\n");
  EXPECT_NE(textWindow, nullptr);
}

TEST_F(ShowfileTest, MemberAcrossBothExtractionBuffers) {
  std::string text;
  // Each line is padded to 39 characters plus the line end, so 1000 lines make exactly 40000
  // bytes. At 39 characters they stay below the wrap at 70, which lets the buffer be compared with
  // the file unchanged.
  for (int i = 0; text.size() < 40000; ++i) {
    std::string line = "line " + std::to_string(i);
    text += line + std::string(39 - line.size(), '.') + "\n";
  }
  archive_test::MakeArchive(dir_ / "texts.zoo", {{"long.txt", archive_test::ToBytes(text)}});
  // The part before the backslash names the archive without its extension: texts\long.txt is the
  // member long.txt of texts.zoo.
  EXPECT_EQ(DoCommand("showfile texts\\long.txt"), 0) << BufferText();
  EXPECT_EQ(BufferText(), text);
  EXPECT_NE(textWindow, nullptr);
}

TEST_F(ShowfileTest, MemberOfARealArchive) {
  const std::string shared = SharedTestData();
  NEED_FROM_OUTSIDE(std::filesystem::exists(shared + "/zoo210-stored.zoo"),
                    "no " << shared << "/zoo210-stored.zoo (the shared test data is absent)");
  snprintf(APATH, kPathListSize, "%s", shared.c_str());
  EXPECT_EQ(DoCommand("showfile zoo210-stored\\t2.txt"), 0) << BufferText();
  EXPECT_EQ(BufferText(), "42\n");
  EXPECT_NE(textWindow, nullptr);
}

TEST_F(ShowfileTest, TextFileShowFormatsAWholeFile) {
  Write("about.txt", "About this atlas.\nIt shows maps\nof the states.\n");
  // A pull-down open meanwhile is closed.
  Write("items.txt", ".Item\ntext\n");
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  // Pointing at the Text title opens its pull-down in the next Pass(), but only when items are
  // loaded, hence the small item file.
  Report(10, 7);
  Pass();
  ASSERT_NE(pullWindow, nullptr);
  TextPutString("an earlier message\n");
  TextFileShow((dir_ / "about.txt").c_str(), "About");
  EXPECT_EQ(pullWindow, nullptr);
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(BufferText(), " About this atlas. \n It shows maps \n of the states. \n");

  TextFileShow((dir_ / "gone.txt").c_str(), nullptr);
  ASSERT_NE(textWindow, nullptr) << "TextFileShow(): open failed";
  EXPECT_EQ(BufferText(), dir_ / "gone.txt" + ": No such file or directory\n");
}

TEST_F(ShowfileTest, TextGroupShowsItsFile) {
  Write("story.txt", "Once upon a time.\n");
  ASSERT_EQ(DoCommand(("group -t Story " + (dir_ / "story.txt")).c_str()), 0);
  Rect r;
  SetRect(&r, 100, 100, 120, 120);
  // Switching on a Hotspot that bears the name of the group is what shows the file; the rectangle
  // plays no part in the checks.
  EXPECT_EQ(SwitchGrp(NewHotspot("Story", nullptr, &r), 1), 0);
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(BufferText(), " Once upon a time. \n");
}

// A text group names its file relative to the atlas, which need not be the current directory.
TEST_F(ShowfileTest, TextGroupFileNotFoundAsGivenIsLookedUpAlongTheTextPath) {
  using archive_test::MakeArchive;
  using archive_test::ToBytes;
  // Three directories take part: dir_ is the atlas on APATH, here becomes the current directory,
  // and other is the TPATH of one case.
  archive_test::TempDir here, other;
  std::filesystem::create_directories(dir_ / "places");
  std::filesystem::create_directories(dir_ / "notes");
  // The copies of p1.txt differ in their text, so the text shown tells which archive was found.
  MakeArchive(dir_ / "places/tx.zoo", {{"p1.txt", ToBytes("From places.\n")}});
  MakeArchive(dir_ / "tx.zoo", {{"p1.txt", ToBytes("From tx.\n")}});
  MakeArchive(other / "tx.zoo", {{"p1.txt", ToBytes("From TPATH.\n")}});
  Write("notes/n.txt", "Loose.\n");
  Write("here.txt", "In the atlas.\n");
  archive_test::WriteFile(here / "here.txt", ToBytes("In the current directory.\n"));
  std::filesystem::path old = std::filesystem::current_path();
  // The current directory belongs to the whole process. The loop below uses EXPECT and no ASSERT,
  // since an early return would skip the line that restores it.
  std::filesystem::current_path(here.path());
  // A file found as given wins: here.txt exists in both places and the current directory's copy is
  // shown. Otherwise TPATH comes before APATH, as the two tx\p1.txt cases show.
  struct Case {
    const char* file;
    std::string tpath;
    std::string shown;
  } cases[] = {
      {"places\\tx.zoo(p1.txt)", "", " From places. \n"},
      {"tx\\p1.txt", "", " From tx. \n"},
      {"notes\\n.txt", "", " Loose. \n"},
      {"tx\\p1.txt", other.path(), " From TPATH. \n"},
      {"here.txt", "", " In the current directory. \n"},
      {"places\\none.zoo(p1.txt)", "", "places\\none.zoo: p1.txt: can't open\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    snprintf(TPATH, kPathListSize, "%s", c.tpath.c_str());
    TextReset();
    TextFileShow(c.file, "Place");
    EXPECT_NE(textWindow, nullptr);
    EXPECT_EQ(BufferText(), c.shown);
  }
  std::filesystem::current_path(old);
  TPATH[0] = '\0';
}

}  // namespace
