#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "atlas_walker.h"
#include "core/startup.h"
#include "program_run.h"
#include "state/paths.h"
#include "state/workbufs.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A small atlas of loose files in a fresh directory, which the walker runs from.
class AtlasCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/a16chkXXXXXX";
    dir_ = mkdtemp(tmpl);
    // Must be read before the change of directory, or TearDown would have nowhere to return to.
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    snprintf(APATH, kPathListSize, ".");
    MPATH[0] = SPATH[0] = TPATH[0] = '\0';
    // The globals are bare pointers into vectors the fixture owns, which must not be resized
    // during a test.
    workBufA = a_.data();
    workBufC = c_.data();
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + "/" + name) << text;
  }

  // Makes a new walker for each call, so groups and faults from an earlier start macro do not
  // carry over.
  std::vector<std::string> Faults(const std::string& start) {
    AtlasWalker walker;
    walker.Check(start);
    return walker.Faults();
  }

  std::string dir_;
  std::filesystem::path old_;
  std::vector<uint8_t> a_ = std::vector<uint8_t>(kWorkBufASize);
  std::vector<uint8_t> c_ = std::vector<uint8_t>(kWorkBufCSize);
};

TEST_F(AtlasCheckTest, ReportsWhatLeadsNowhereWithFileAndLine) {
  Write("start.mac",
        "group Home home.mac\n"
        "group Away away.mac Home\n"
        "group -t Note note.txt Home\n"
        "thema \"Missing map\" gone.mac\n"
        "thema \"Bad picture\" bad.mac\n"
        "group Home again.mac\n"
        "group Never never.mac\n");
  Write("home.mac",
        "label 10 20 50 30 Away\n"
        "label 40 25 90 35 Nowhere\n"
        "label 600 300 700 340 Away\n"
        "label 91 20 120 30 Away\n"
        "label 1 2 3\n");
  Write("away.mac", "loadg missing.img\n");
  Write("text.img", "text, not a map image");  // "t" sets a header bit that must be clear
  Write("bad.mac", "loadg text.img\nlabel 1 1 1 1 Unreached\n");
  // The group to open is the last word of a row, so Beta leads to Gone and not to its quoted text.
  Write("A.idx", "Alpha Home\nBeta \"second column\" Gone\n");
  std::vector<std::string> faults = Faults("start.mac");
  for (const char* expected : {
           ".\\start.mac:6: group Home defined again (first at .\\start.mac:1)",
           ".\\bad.mac:1: .\\text.img: not loaded (status=2)",
           ".\\home.mac:2: label Nowhere leads nowhere (no such group)",
           ".\\home.mac:2: label Nowhere overlaps Away (.\\home.mac:1)",
           ".\\home.mac:3: label Away falls off the map",
           ".\\home.mac:4: label Away touches Nowhere (.\\home.mac:2)",
           ".\\home.mac:5: label: coordinate 4 missing or not a number",
           ".\\away.mac:1: loadg: image missing.img not found",
           ".\\start.mac:3: text group Note: cannot open note.txt",
           ".\\start.mac:4: macro gone.mac not found",
           ".\\A.idx:2: index entry Beta leads nowhere (no group Gone)",
       }) {
    // The order is free, and further faults may stand beside these.
    EXPECT_THAT(faults, Contains(expected));
  }
  // The failing group line ends the macro: the group after it is never made.
  EXPECT_THAT(faults, Not(Contains(HasSubstr("Never"))));
}

// A text file whose first heading line is lost: its first item's text comes before any
// heading, where the program ignores it. Blank lines there are harmless.
TEST_F(AtlasCheckTest, TextBeforeTheFirstHeadingIsReported) {
  Write("start.mac", "loadt lost.txt\nloadt fine.txt\n");
  Write("lost.txt", "\nThe first item's text.\n.Second|Two\nMore.\n");
  Write("fine.txt", "\n\n.First|One\nText.\n");
  std::vector<std::string> faults = Faults("start.mac");
  EXPECT_THAT(faults, Contains(".\\start.mac:1: loadt: .\\lost.txt: line 2: text before the "
                               "first heading, which is ignored"));
  EXPECT_THAT(faults, Not(Contains(HasSubstr("fine.txt"))));
}

TEST_F(AtlasCheckTest, ASoundAtlasHasNoFaults) {
  Write("start.mac", "group Home home.mac\ngroup Away away.mac Home\nmacro home.mac\n");
  Write("home.mac", "label 10 20 50 30 Away\nlabel 60 20 90 30 Home\n");
  Write("away.mac", "label 10 20 50 30 Home\n");
  std::string index = "Away Home\n";
  for (const char* cell : {"A", "An", "B", "Bi", "C", "Ci", "D", "E", "F", "G", "H",
                           "I", "J",  "K", "L",  "M", "Mc", "N", "O", "P", "Q", "R",
                           "S", "Se", "T", "Ti", "U", "V",  "W", "X", "Y", "Z", "_INDEX"}) {
    Write(std::string(cell) + ".idx", index);
  }
  EXPECT_THAT(Faults("start.mac"), ::testing::IsEmpty());
}

// The atlas is not the current directory: text groups are found along its search path.
TEST_F(AtlasCheckTest, TextGroupsAreFoundAlongTheSearchPath) {
  std::filesystem::create_directories(dir_ + "/atlas/places");
  std::filesystem::create_directories(dir_ + "/atlas/notes");
  archive_test::MakeArchive(dir_ + "/atlas/places/tx.zoo",
                            {{"p1.txt", archive_test::ToBytes("Austin\n")}});
  Write("atlas/notes/n.txt", "A note\n");
  Write("atlas/start.mac",
        "group -t Member places\\tx.zoo(p1.txt)\ngroup -t Loose notes\\n.txt\n"
        "group -t Gone notes\\gone.txt\n");
  snprintf(APATH, kPathListSize, "%s/atlas", dir_.c_str());
  std::vector<std::string> faults = Faults("start.mac");
  EXPECT_THAT(faults, Not(Contains(HasSubstr("text group Member"))));
  EXPECT_THAT(faults, Not(Contains(HasSubstr("text group Loose"))));
  EXPECT_THAT(faults, Contains(HasSubstr("text group Gone: cannot open notes\\gone.txt")));
}

TEST_F(AtlasCheckTest, TheRunReportsWhatFailsWithTheProgramsMessages) {
  Write("start.mac", "group Home home.mac\ngroup Bad bad.mac Home\ngroup -t Note note.txt Home\n");
  Write("home.mac", "label 10 20 50 30 Bad\n");
  Write("bad.mac", "palette Default\n");  // a line the program refuses
  std::vector<std::string> faults;
  // RunAtlas returns true even though groups fail; the failures come back in the list, in the
  // order of the group lines.
  ASSERT_TRUE(RunAtlas("start.mac", &faults));
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_THAT(faults[0], HasSubstr("group Bad: SetMap(bad.mac) fails:"));
  EXPECT_THAT(faults[0], HasSubstr("bad.mac: line 1: terminated with status=-1"));
  EXPECT_THAT(faults[1], HasSubstr("text group Note: note.txt: "));
}

// Maps that add thematic entries and groups of their own: each is followed, wherever its name
// sorts, and the table that grows while it is walked is read safely.
TEST_F(AtlasCheckTest, MapsThatAddEntriesAreFollowed) {
  Write("start.mac", "group Zeta zeta.mac\nthema \"First\" first.mac\n");
  Write("zeta.mac", "group Alpha alpha.mac Zeta\n");
  Write("alpha.mac", "label 10 20 50 30 ToAlpha\n");
  Write("first.mac", "thema \"Second\" second.mac\nthema \"Third\" third.mac\n");
  Write("second.mac", "label 10 20 50 30 ToSecond\n");
  Write("third.mac", "label 10 20 50 30 ToThird\n");
  std::vector<std::string> faults = Faults("start.mac");
  for (const char* target : {"ToAlpha", "ToSecond", "ToThird"}) {
    EXPECT_THAT(faults, Contains(HasSubstr("label " + std::string(target) + " leads nowhere")));
  }
}

// A showfile line without a file asks for one; the run answers nothing and goes on.
TEST_F(AtlasCheckTest, TheRunNeverWaitsForAPerson) {
  Write("start.mac", "group Home home.mac\n");
  Write("home.mac", "showfile\n");
  std::vector<std::string> faults;
  ASSERT_TRUE(RunAtlas("start.mac", &faults));
  EXPECT_THAT(faults, Contains(HasSubstr("group Home: SetMap(home.mac) fails:")));
}

}  // namespace
