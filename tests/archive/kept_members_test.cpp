#include "archive/kept_members.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "archive/crc16.h"
#include "archive/findfile.h"
#include "archive/lzd.h"
#include "archive/zoo.h"
#include "archive_fixture.h"
#include "platform/dos/errors.h"
#include "support/coarse_stamp_dir.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;
using archive_test::TempDir;

class KeptMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_test::EnsureWorkBuffers();
    ClearCapturedText();
    ForgetKeptMembers();
  }
  void TearDown() override {
    DosFailAllocation(0);
    ForgetKeptMembers();
  }
  // Extracts with no memory for the dictionary: only a kept member comes out.
  static int16_t ExtractWithoutMemory(const std::string& archive, const char* member) {
    LzdReset();
    DosFailAllocation(1);
    int16_t status = ZooExtract(archive.c_str(), member);
    DosFailAllocation(0);
    return status;
  }
};

// A member of a settled archive comes out of the kept copy as it was unpacked, counts and CRC
// included, also through the search; an archive put in its place is read afresh.
TEST_F(KeptMembersTest, KeptUntilTheArchiveIsReplaced) {
  TempDir dir;
  Bytes big = archive_test::SampleText(40000, 3);  // spills into the second buffer
  archive_test::MakeArchive(dir / "t.zoo",
                            {{"a.txt", big}, {"b.txt", archive_test::SampleText(100, 5)}});
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_EQ(ZooExtract((dir / "t.zoo").c_str(), "a.txt"), kZooOk);

  ASSERT_EQ(ExtractWithoutMemory(dir / "t.zoo", "a.txt"), kZooOk) << CapturedText();
  EXPECT_EQ(extractCountC, kWorkBufCSize);
  EXPECT_EQ(archive_test::Extracted(), big);
  EXPECT_EQ(extractOutput.crc, Crc16Update(0, big.data(), big.size()));
  EXPECT_EQ(ExtractWithoutMemory(dir / "t.zoo", "b.txt"), kZooFailed);  // never unpacked

  LzdReset();
  DosFailAllocation(1);
  FoundAs as;
  const char* found = FindFile("t\\a.txt", dir.path().c_str(), &as);
  DosFailAllocation(0);
  ASSERT_TRUE(found);
  EXPECT_EQ(as, FoundAs::Member);
  EXPECT_EQ(archive_test::Extracted(), big);

  archive_test::MakeArchive(dir / "new.zoo", {{"a.txt", archive_test::ToBytes("new")}});
  std::filesystem::rename(dir / "new.zoo", dir / "t.zoo");
  ASSERT_EQ(ZooExtract((dir / "t.zoo").c_str(), "a.txt"), kZooOk);
  EXPECT_EQ(archive_test::Extracted(), archive_test::ToBytes("new"));
}

// A member just written is not kept: its archive may still change within the clock's step.
TEST_F(KeptMembersTest, FreshArchiveIsReadEachTime) {
  TempDir dir;
  // Packed, so that only a kept copy could come out without memory.
  archive_test::MakeArchive(dir / "t.zoo", {{"a.txt", archive_test::SampleText(2000)}});
  ASSERT_EQ(ZooExtract((dir / "t.zoo").c_str(), "a.txt"), kZooOk);
  EXPECT_EQ(ExtractWithoutMemory(dir / "t.zoo", "a.txt"), kZooFailed);
}

// On a file system that stamps whole seconds, an archive rewritten in place within the second
// of a kept member is read afresh.
TEST_F(KeptMembersTest, ArchiveOfCoarseStampsRewrittenInItsSecond) {
  CoarseStampDir fs;
  if (fs.Root().empty()) GTEST_SKIP() << fs.Why();
  TempDir dir;
  archive_test::MakeArchive(dir / "old.zoo", {{"a.txt", archive_test::ToBytes("old")}}, true);
  archive_test::MakeArchive(dir / "new.zoo", {{"a.txt", archive_test::ToBytes("new")}}, true);
  Bytes before = archive_test::ReadFile(dir / "old.zoo");
  Bytes after = archive_test::ReadFile(dir / "new.zoo");
  ASSERT_EQ(before.size(), after.size());

  std::string archive = fs.Root() + "/t.zoo";
  CoarseStampDir::StartOfSecond();
  time_t second = time(nullptr);
  archive_test::WriteFile(archive, before);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ASSERT_EQ(ZooExtract(archive.c_str(), "a.txt"), kZooOk);
  EXPECT_EQ(archive_test::Extracted(), archive_test::ToBytes("old"));
  archive_test::WriteFile(archive, after);  // the same inode and size
  struct stat st;
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  if (st.st_mtim.tv_sec != second) GTEST_SKIP() << "the second went by: too slow a run";
  ASSERT_EQ(ZooExtract(archive.c_str(), "a.txt"), kZooOk);
  EXPECT_EQ(archive_test::Extracted(), archive_test::ToBytes("new"));
}

}  // namespace
