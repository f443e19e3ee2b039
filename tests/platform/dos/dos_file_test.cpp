/*
 * Exercises the byte-level file calls on real files in a temporary tree: create, write, seek and
 * read through integer handles, then query and delete by name. Results come back as counts,
 * offsets or 0, with -1 for failure and the reason left in the shared dosErrno, so a code is
 * checked right after the call that should have set it.
 */
#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/temp_tree.h"

namespace {

TEST(DosFile, CreateWriteSeekRead) {
  TempTree tree;
  tree.Write("OLD.DAT", "old contents that get truncated");
  std::string name = tree.Path("old.dat");  // found case-blind

  int h = DosCreate(name.c_str());
  ASSERT_GE(h, 0);
  EXPECT_EQ(DosWrite(h, "line\n\x1a", 6), 6);
  EXPECT_EQ(DosClose(h), 0);
  EXPECT_EQ(tree.Read("OLD.DAT"), "line\n\x1a");  // binary: nothing translated

  h = DosOpen(name.c_str(), kOpenRead);
  ASSERT_GE(h, 0);
  // The file holds 6 bytes, so two back from the end is offset 4. The next read gets just the last
  // 2 bytes although 8 are asked for, and the one after it returns 0, which means end of file and
  // not an error.
  EXPECT_EQ(DosSeek(h, -2, kSeekEnd), 4);
  char buf[8] = {};
  EXPECT_EQ(DosRead(h, buf, sizeof buf), 2);
  EXPECT_EQ(DosRead(h, buf, sizeof buf), 0);
  EXPECT_EQ(DosClose(h), 0);
}

TEST(DosFile, StatAndRemove) {
  TempTree tree;
  tree.Write("MAPS/USA.IMG", "12345");
  DosFileInfo info;
  ASSERT_EQ(DosStat(tree.Path("maps/usa.img").c_str(), &info), 0);
  EXPECT_TRUE(info.exists && info.isRegular);
  EXPECT_FALSE(info.isDirectory);
  EXPECT_EQ(info.size, 5);
  ASSERT_EQ(DosStat(tree.Path("maps").c_str(), &info), 0);
  EXPECT_TRUE(info.isDirectory);
  EXPECT_FALSE(info.isRegular);
  ASSERT_EQ(DosStat("/dev/null", &info), 0);
  EXPECT_FALSE(info.isDirectory || info.isRegular);  // a device

  EXPECT_EQ(DosRemove(tree.Path("maps/usa.img").c_str()), 0);
  EXPECT_EQ(DosStat(tree.Path("maps/usa.img").c_str(), &info), -1);
  EXPECT_EQ(dosErrno, kENoFile);
  EXPECT_EQ(DosRemove(tree.Path("maps/usa.img").c_str()), -1);
  EXPECT_EQ(dosErrno, kENoFile);
}

TEST(DosFile, FailuresSetTheErrorCode) {
  TempTree tree;
  tree.Write("FILE", "x");
  EXPECT_EQ(DosOpen(tree.Path("missing").c_str(), kOpenRead), -1);
  EXPECT_EQ(dosErrno, kENoFile);
  // FILE is a regular file, so nothing can lie below it: this gives the path error, not the
  // missing-file error of the case above.
  EXPECT_EQ(DosOpen(tree.Path("FILE/below").c_str(), kOpenRead), -1);
  EXPECT_EQ(dosErrno, kENoPath);
  EXPECT_EQ(DosOpen(tree.Root().c_str(), kOpenWrite), -1);
  EXPECT_EQ(dosErrno, kEIsDirectory);
  EXPECT_EQ(DosRead(-1, nullptr, 0), -1);
  EXPECT_EQ(dosErrno, kEBadHandle);
}

}  // namespace
