/*
 * Checks what the program sets up before its main loop: the settings taken from switches and
 * environment variables, and the offscreen bitmap built on the work buffers. Settings land in
 * globals, and a second Read within a test adds to what the first one left unless
 * ResetStartupState comes between.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"

namespace {

using StartupTest = AppTest;

void Read(std::vector<const char*> args) {
  // The program's name takes the first place, as in main's argv, so the tests list just the real
  // arguments.
  args.insert(args.begin(), "atlas16");
  ReadSettings(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

TEST_F(StartupTest, DefaultsWithoutArgumentsOrEnvironment) {
  // The shell that runs the tests may have these set.
  for (const char* v : {"APATH", "MPATH", "SPATH", "TPATH"}) unsetenv(v);
  Read({});
  EXPECT_STREQ(APATH, ".");
  EXPECT_STREQ(MPATH, "");
  EXPECT_STREQ(SPATH, "");
  EXPECT_STREQ(TPATH, "");
  // No -R at all leaves -1, which differs from the 0 that an empty -R gives.
  EXPECT_EQ(allowedDriveCount, -1);
  EXPECT_EQ(macroArg, nullptr);
}

TEST_F(StartupTest, Switches) {
  setenv("APATH", "envpath", 1);
  setenv("MPATH", "macros", 1);
  Read({"-m", "-m", "-i", "-Ac:\\maps", "-S", "-Tt", "-Pprint.set", "-x", "-a", "--", "/E:4",
        "first.mac", "second.mac"});
  // Each -m raises the value by one.
  EXPECT_EQ(textOnDisk, 2);
  EXPECT_EQ(indexTableSel, 1);
  EXPECT_STREQ(APATH, "c:\\maps") << "the switch wins over the environment";
  EXPECT_STREQ(MPATH, "macros");
  EXPECT_STREQ(SPATH, "") << "-S alone empties the list";
  EXPECT_STREQ(TPATH, "t");
  EXPECT_STREQ(settingsPath, "print.set");
  EXPECT_STREQ(macroArg, "second.mac") << "the last plain argument counts, /E:4 is not one";
  // The environment belongs to the whole process and would reach later tests.
  unsetenv("APATH");
  unsetenv("MPATH");
}

TEST_F(StartupTest, AllowedDrives) {
  Read({"-Rc:d1e"});
  // The colon and the digit are skipped and the letters turned into capitals, so c:d1e becomes
  // CDE.
  EXPECT_EQ(std::string(allowedDrives, allowedDriveCount), "CDE");
  Read({"-Rf"});
  EXPECT_EQ(std::string(allowedDrives, allowedDriveCount), "CDEF") << "a second -R appends";

  ResetStartupState();
  Read({"-R"});
  EXPECT_EQ(allowedDriveCount, 0);
  Read({"-Rabcdefghijklmnopqrstuvwxyz", "-Rq"});
  EXPECT_EQ(allowedDriveCount, 26) << "a 27th letter is dropped";
  EXPECT_EQ(allowedDrives[25], 'Z');
}

TEST_F(StartupTest, LongPathIsCut) {
  std::string arg = "-A" + std::string(300, 'p');
  Read({arg.c_str()});
  EXPECT_EQ(std::string(APATH).size(), 255u);
}

TEST_F(StartupTest, OffscreenBitmapUsesTheWorkBuffers) {
  std::vector<uint8_t> a(kWorkBufASize), b(kWorkBufBSize), c(kWorkBufCSize);
  workBufA = a.data();
  workBufB = b.data();
  workBufC = c.data();
  Bitmap* bm = MakeBitMap(640, 350);
  ASSERT_NE(bm, nullptr);
  // Eight pixels to a byte: 640 / 8 = 80.
  EXPECT_EQ(bm->bytesPerRow, 80);
  EXPECT_EQ(bm->planes, 4);
  EXPECT_EQ(bm->rowTable[0][0], workBufA);
  // The tables are indexed by plane, then row, so row 1 starts 80 bytes into its plane.
  EXPECT_EQ(bm->rowTable[1][1], workBufB + 80);
  EXPECT_EQ(bm->rowTable[2][349], workBufC + 349 * 80);
  // The fourth plane has no work buffer and is allocated. It must be freed before the row tables,
  // since its address is read from one of them; the other three planes belong to the vectors
  // above.
  DosFree(bm->rowTable[3][0]);
  for (auto* t : bm->rowTable) DosFree(t);
  DosFree(bm);

  DosFailAllocation(3);  // the record and two row tables succeed, the third fails
  EXPECT_EQ(MakeBitMap(640, 350), nullptr);
  // The vectors end with this test, so the globals must not go on pointing into them.
  workBufA = workBufB = workBufC = nullptr;
}

}  // namespace
