#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/names.h"
#include "platform/dos/settled.h"
#include "platform/dos/temp_tree.h"
#include "support/coarse_stamp_dir.h"

namespace {

// The current directory is the tree's root, so relative results read as written.
class DosNames : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tree_.Root().empty());
    tree_.Write("DATA/MAPS/USA.MAC", "loadg usa\n");
    tree_.Write("Mixed/file.txt", "lower");
    tree_.Write("Mixed/FILE.TXT", "upper");
    tree_.Write("floppy/readme.txt", "a");
    tree_.Write("other/SETUP.PRN", "c");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(tree_.Root());
    DosResetDrives();
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    DosResetDrives();
  }

  TempTree tree_;
  std::filesystem::path old_;
};

TEST_F(DosNames, MapsToHostPaths) {
  DosMapDrive('a', tree_.Path("floppy"));
  struct Case {
    std::string dos;
    std::string host;
  };
  const Case cases[] = {
      {"DATA\\MAPS\\USA.MAC", "DATA/MAPS/USA.MAC"},
      {"data\\maps\\usa.mac", "DATA/MAPS/USA.MAC"},
      {"data/Maps\\usa.MAC", "DATA/MAPS/USA.MAC"},
      {".\\data\\\\maps\\usa.mac", "./DATA/MAPS/USA.MAC"},
      {"C:\\data\\maps\\usa.mac", "DATA/MAPS/USA.MAC"},
      {"c:data\\maps\\usa.mac", "DATA/MAPS/USA.MAC"},
      {"C:", "."},
      {"", ""},
      // An existing exact name wins over its case-blind twin.
      {"Mixed\\FILE.TXT", "Mixed/FILE.TXT"},
      {"mixed\\file.txt", "Mixed/file.txt"},
      // A name about to be created keeps its spelling below the directories found.
      {"data\\maps\\NEW.MAC", "DATA/MAPS/NEW.MAC"},
      {"data\\new\\x.mac", "DATA/new/x.mac"},
      {"A:\\README.TXT", tree_.Path("floppy/readme.txt")},
      {"a:readme.txt", tree_.Path("floppy/readme.txt")},
      {tree_.Root() + "/data/maps/usa.mac", tree_.Path("DATA/MAPS/USA.MAC")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(DosToHostPath(c.dos), c.host);
  }
}

// Listings of directories at rest are kept; a change to the directory is seen at once.
TEST_F(DosNames, KeptListingsFollowChanges) {
  tree_.Write("rest/Old.txt", "o");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(DosToHostPath("rest\\old.txt"), "rest/Old.txt");
  EXPECT_EQ(DosToHostPath("rest\\new.txt"), "rest/new.txt");
  DosFileInfo info;
  EXPECT_EQ(DosStat("rest\\sub\\x.txt", &info), -1);  // the kept listing has no "sub"
  tree_.Write("rest/SUB/X.TXT", "x");
  EXPECT_EQ(DosStat("rest\\sub\\x.txt", &info), 0);
  tree_.Write("rest/NEW.TXT", "n");
  EXPECT_EQ(DosToHostPath("rest\\new.txt"), "rest/NEW.TXT");
  std::filesystem::rename(tree_.Path("rest/Old.txt"), tree_.Path("rest/OLD.TXT"));
  EXPECT_EQ(DosToHostPath("rest\\old.txt"), "rest/OLD.TXT");
  EXPECT_EQ(DosStat("REST\\old.txt", &info), 0);
}

// Stamps in whole seconds may be up to two seconds behind the change they record.
TEST(SettledStamps, NotWithinTheStampsStep) {
  constexpr long kMs = 1'000'000;
  const struct Case {
    const char* name;
    timespec modified;
    timespec changed;
    bool settled;
  } cases[] = {
      {"fine, 50 ms ago", {99, 950 * kMs}, {99, 950 * kMs}, false},
      {"fine, 150 ms ago", {99, 850 * kMs}, {99, 850 * kMs}, true},
      {"fine, changed after modified", {90, 1}, {99, 950 * kMs}, false},
      {"whole seconds, stamp 1 s ago", {99, 0}, {99, 0}, false},
      {"whole seconds, stamp 2 s ago", {98, 0}, {98, 0}, false},
      {"whole seconds, stamp 3 s ago", {97, 0}, {97, 0}, true},
      {"one stamp fine", {97, 0}, {98, 500 * kMs}, true},
      {"in the future", {101, 5}, {101, 5}, false},
  };
  const timespec now{100, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SettledAt(c.modified, c.changed, now), c.settled);
  }
}

// On a file system that stamps whole seconds, a file made in the second of a kept listing is
// seen.
TEST_F(DosNames, KeptListingOfCoarseStamps) {
  CoarseStampDir fs;
  if (fs.Root().empty()) GTEST_SKIP() << fs.Why();
  DosMapDrive('D', fs.Root());
  CoarseStampDir::StartOfSecond();
  time_t second = time(nullptr);
  std::filesystem::create_directory(fs.Root() + "/rest");
  std::ofstream(fs.Root() + "/rest/Old.txt") << "o";
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(DosToHostPath("D:\\rest\\old.txt"), fs.Root() + "/rest/Old.txt");
  std::ofstream(fs.Root() + "/rest/NEW.TXT") << "n";
  struct stat st;
  ASSERT_EQ(stat((fs.Root() + "/rest").c_str(), &st), 0);
  if (st.st_mtim.tv_sec != second) GTEST_SKIP() << "the second went by: too slow a run";
  EXPECT_EQ(DosToHostPath("D:\\rest\\new.txt"), fs.Root() + "/rest/NEW.TXT");
}

TEST_F(DosNames, MappedCurrentDrive) {
  DosMapDrive('C', tree_.Path("other"));
  EXPECT_EQ(DosToHostPath("C:\\setup.prn"), tree_.Path("other/SETUP.PRN"));
  EXPECT_EQ(DosToHostPath("c:setup.prn"), tree_.Path("other/SETUP.PRN"));
  // Names without a drive stay in the current directory.
  EXPECT_EQ(DosToHostPath("data\\maps\\usa.mac"), "DATA/MAPS/USA.MAC");
  DosMapDrive('C', "");
  EXPECT_FALSE(DosDriveMapped('c'));
  EXPECT_EQ(DosToHostPath("C:\\data\\maps\\usa.mac"), "DATA/MAPS/USA.MAC");
}

TEST_F(DosNames, UnmappedDriveHasNoFiles) {
  // Even a name that exists in the current directory is not on drive D:.
  for (const char* name : {"D:\\DATA\\MAPS\\USA.MAC", "d:data\\maps\\usa.mac", "A:\\readme.txt"}) {
    SCOPED_TRACE(name);
    dosErrno = kEOk;
    EXPECT_EQ(DosOpen(name, kOpenRead), -1);
    EXPECT_TRUE(dosErrno == kENoFile || dosErrno == kENoPath) << DosErrorText(dosErrno);
    EXPECT_EQ(DosCreate(name), -1);
    DosFileInfo info;
    EXPECT_EQ(DosStat(name, &info), -1);
    EXPECT_FALSE(info.exists);
  }
}

}  // namespace
