// The window's remembered size and state: a round trip, and files that are damaged or cannot be
// read, which are ignored with one line.
#include "platform/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/temp_tree.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

class WindowStateTest : public ::testing::Test {
 protected:
  TempTree tree_;
  fs::path dir_ = tree_.Root();
};

TEST_F(WindowStateTest, RoundTripMakesTheFolder) {
  // Neither folder in this path exists yet, so the first save has to create two levels before it
  // can write the file.
  std::string path = (dir_ / "config/atlas16/window.conf").string();
  std::string error, warning;
  EXPECT_FALSE(LoadWindowState(path, &warning));
  EXPECT_EQ(warning, "") << "no file yet is no fault";
  // The second state differs from the first in all four fields and is saved over the first file,
  // so a value left from the earlier save would show.
  for (WindowState state : {WindowState{1280, 960, true, Aspect::FourThree},
                            WindowState{700, 500, false, Aspect::Square}}) {
    ASSERT_TRUE(SaveWindowState(path, state, &error)) << error;
    auto back = LoadWindowState(path, &warning);
    ASSERT_TRUE(back) << warning;
    EXPECT_EQ(back->width, state.width);
    EXPECT_EQ(back->height, state.height);
    EXPECT_EQ(back->fullscreen, state.fullscreen);
    EXPECT_EQ(back->aspect, state.aspect);
  }
  // The save may leave no file with this suffix beside the finished one.
  EXPECT_FALSE(fs::exists(path + ".new"));

  // A size it would refuse to read is never written.
  ASSERT_TRUE(SaveWindowState(path, {10, 99999, false}, &error)) << error;
  // Each side is brought into range separately and the save still succeeds: width 10 comes back as
  // 64 and height 99999 as 16384.
  auto kept = LoadWindowState(path, &warning);
  ASSERT_TRUE(kept) << warning;
  EXPECT_EQ(kept->width, 64);
  EXPECT_EQ(kept->height, 16384);
  // The mask drops the set-id and sticky bits, which are not part of the check; what remains must
  // be 0700, access for the owner alone.
  EXPECT_EQ(fs::status(dir_ / "config/atlas16").permissions() & fs::perms::all,
            fs::perms::owner_all);
}

TEST_F(WindowStateTest, DamagedFileIsIgnoredWithOneLine) {
  struct Case {
    const char* name;
    // A std::string, since the binary case holds NUL bytes: its explicit length of 10 keeps the
    // two at the end, which a C string would lose.
    std::string text;
    const char* warning;  // after "atlas16: PATH: "
  } cases[] = {
      {"not key=value", "width=800\nheight 600\n", "damaged at line 2; ignored"},
      {"unknown key", "width=800\nheight=600\ncolour=1\n", "damaged at line 3; ignored"},
      {"not a number", "width=8OO\nheight=600\n", "damaged at line 1; ignored"},
      {"too small", "width=10\nheight=600\n", "damaged at line 1; ignored"},
      {"too large", "width=800\nheight=99999\n", "damaged at line 2; ignored"},
      {"fullscreen yes", "width=800\nheight=600\nfullscreen=yes\n", "damaged at line 3; ignored"},
      {"aspect 4:3", "width=800\nheight=600\naspect=4:3\n", "damaged at line 3; ignored"},
      {"no height", "width=800\n", "damaged: no window size; ignored"},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "damaged at line 1; ignored"},
      {"huge", std::string(5000, '#'), "larger than 4096 bytes; ignored"},
  };
  std::string path = (dir_ / "window.conf").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Opening it also empties the file, so no text of the previous case
    // remains.
    std::ofstream(path, std::ios::binary) << c.text;
    std::string warning;
    EXPECT_FALSE(LoadWindowState(path, &warning));
    EXPECT_EQ(warning, "atlas16: " + path + ": " + c.warning);
  }
}

TEST_F(WindowStateTest, UnreadableFileOrFolderIsIgnoredWithOneLine) {
  std::string warning;
  EXPECT_FALSE(LoadWindowState(dir_.string(), &warning));
  EXPECT_EQ(warning, "atlas16: " + dir_.string() + ": Is a directory; ignored");
  // A FIFO with no writer is not waited on.
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LoadWindowState(fifo, &warning));
  EXPECT_EQ(warning, "atlas16: " + fifo + ": not a regular file; ignored");

  std::string path = (dir_ / "window.conf").string();
  std::ofstream(path) << "width=800\nheight=600\n";
  fs::permissions(path, fs::perms::owner_write);
  fs::permissions(dir_, fs::perms(0755));
  // Root is let past permission bits, so the denials below need this object. The file and modes
  // are set up before it, and as a local it is gone before the fixture removes its tree.
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  EXPECT_FALSE(LoadWindowState(path, &warning));
  EXPECT_EQ(warning, "atlas16: " + path + ": Permission denied; ignored");
  std::string error;
  EXPECT_FALSE(SaveWindowState(path, {800, 600, false}, &error));
  // A failed save has no "; ignored" at its end, unlike a failed load.
  EXPECT_EQ(error, "atlas16: " + path + ": Permission denied");
}

}  // namespace
