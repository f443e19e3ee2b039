// F12's screenshots: named by date and time, in the pictures folder or the current directory.
#include "platform/screenshot_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/temp_tree.h"
#include "platform/kit/kit.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFile, NamedByDateAndTime) {
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so month 0 has to come out as 01.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 3;
  when.tm_min = 4;
  when.tm_sec = 5;
  EXPECT_EQ(ScreenshotName(when, 1), "atlas16-2026-01-02-030405.png");
  // The first shot of a second has no number; later ones carry theirs at the end.
  EXPECT_EQ(ScreenshotName(when, 2), "atlas16-2026-01-02-030405-2.png");
}

class ScreenshotFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitGrafix(-0x0230), 0);
    fs::create_directories(dir_ / "pictures");
    old_ = fs::current_path();
    // The fallback writes to the current directory, so that is moved into the temporary tree.
    fs::current_path(dir_);
  }
  // Runs before the members are destroyed, so the process has left the temporary tree by the time
  // tree_ goes.
  void TearDown() override {
    fs::current_path(old_);
    unsetenv("XDG_PICTURES_DIR");
  }
  TempTree tree_;
  fs::path dir_ = tree_.Root(), old_;
};

TEST_F(ScreenshotFileTest, PicturesFolderElseCurrentDirectory) {
  setenv("XDG_PICTURES_DIR", (dir_ / "pictures").c_str(), 1);
  std::string first, second, error;
  ASSERT_TRUE(SaveScreenshotFile(&first, &error)) << error;
  // Both saves normally fall in the same second, so the names can differ only by the trailing
  // number.
  ASSERT_TRUE(SaveScreenshotFile(&second, &error)) << error;
  EXPECT_EQ(fs::path(first).parent_path(), dir_ / "pictures");
  EXPECT_EQ(fs::path(first).filename().string().rfind("atlas16-20", 0), 0u) << first;
  EXPECT_NE(first, second) << "a second shot never overwrites the first";
  EXPECT_TRUE(fs::is_regular_file(first));
  EXPECT_TRUE(fs::is_regular_file(second));

  // A folder that does not exist is passed over without an error, and the path returned is
  // relative.
  setenv("XDG_PICTURES_DIR", (dir_ / "missing").c_str(), 1);
  std::string here;
  ASSERT_TRUE(SaveScreenshotFile(&here, &error)) << error;
  EXPECT_EQ(fs::path(here).parent_path(), ".");
  EXPECT_TRUE(fs::is_regular_file(dir_ / fs::path(here).filename()));
}

TEST_F(ScreenshotFileTest, UnwritablePicturesFolderIsAMessage) {
  fs::permissions(dir_ / "pictures", fs::perms(0555));
  fs::permissions(dir_, fs::perms(0755));
  setenv("XDG_PICTURES_DIR", (dir_ / "pictures").c_str(), 1);
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  std::string path, error;
  // A folder that exists but refuses the file is an error, with no fallback. The path is filled in
  // even so, as the message check relies on it.
  EXPECT_FALSE(SaveScreenshotFile(&path, &error));
  EXPECT_EQ(error, path + ": Permission denied");
}

}  // namespace
