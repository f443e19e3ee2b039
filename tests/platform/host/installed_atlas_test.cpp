// How the installed atlas is found and read: when it is wanted, what atlas.start may say, and the
// XDG data directories it is looked for in.
#include "platform/installed_atlas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/temp_tree.h"
#include "platform/xdg.h"

namespace {

// Sets environment variables for a scope; nullptr unsets.
class ScopedEnv {
 public:
  // Copies each old value before changing it, since setenv may invalidate the pointer that getenv
  // returned.
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (auto [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      value ? setenv(name, value, 1) : unsetenv(name);
    }
  }
  // A copy would restore the same variables a second time, at a moment of its own.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (auto& [name, old] : saved_) old ? setenv(name, old->c_str(), 1) : unsetenv(name);
  }

 private:
  // An empty optional means the variable was not set, which differs from set to "": the destructor
  // unsets the one and writes back the other.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The object is built directly in the caller's variable, so the deleted copy does not matter and
// the variables stay unset until the caller's scope ends.
ScopedEnv NoPathVariables() {
  return ScopedEnv{{"APATH", nullptr}, {"MPATH", nullptr}, {"SPATH", nullptr}, {"TPATH", nullptr}};
}

TEST(InstalledAtlas, WantedOnlyWithoutMacroPathsOrVariables) {
  // Without this, a path variable in the environment of the test run would decide the result of
  // all cases.
  ScopedEnv clean = NoPathVariables();
  struct Case {
    std::vector<std::string> args;
    bool wanted;
  } cases[] = {
      {{"atlas16"}, true},
      {{"atlas16", "/E:4", "/M", "-m", "-i", "-Rcd", "-Psettings", "-x", "--"}, true},
      {{"atlas16", "/E:4/M:1"}, true},
      {{"atlas16", "START.MAC"}, false},
      {{"atlas16", "/home/me/m/start.mac"}, false},
      {{"atlas16", ""}, false},
      {{"atlas16", "-A"}, false},
      {{"atlas16", "-M/maps"}, false},
      {{"atlas16", "-Sx"}, false},
      {{"atlas16", "-Tx"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(WantsInstalledAtlas(c.args), c.wanted);
  }
  for (const char* name : {"APATH", "MPATH", "SPATH", "TPATH"}) {
    SCOPED_TRACE(name);
    // A variable set to nothing still counts as set. The object lives for one pass of the loop, so
    // each name is tested alone.
    ScopedEnv set{{name, ""}};
    EXPECT_FALSE(WantsInstalledAtlas({"atlas16"}));
  }
}

class AtlasStartTest : public ::testing::Test {
 protected:
  // Returns the full path, so a test can write a file and pass it on in one expression.
  std::string Write(const std::string& rel, const std::string& text) {
    tree_.Write(rel, text);
    return tree_.Path(rel);
  }

  TempTree tree_;  // short: search directories hold at most 63 characters
  // Has to stay below tree_: members are initialised in the order of declaration, and this one
  // reads the root of the tree.
  std::filesystem::path dir_ = tree_.Root();
};

TEST_F(AtlasStartTest, PathsAreRelativeToTheFile) {
  std::string file = Write("share/atlas16/atlas.start",
                           "# made by the build\r\nAPATH=.;maps;;/opt/x\r\nMPATH=macros\n"
                           "SPATH=\nTPATH=/abs\n\nmacro=START.MAC\n");
  std::string error;
  auto atlas = ReadAtlasStart(file, &error);
  ASSERT_TRUE(atlas) << error;
  std::string base = (dir_ / "share/atlas16").string();
  // Of ".;maps;;/opt/x", "." becomes the folder of the file, "maps" is joined to that folder, the
  // empty entry is dropped and the absolute one is kept.
  EXPECT_EQ(atlas->apath, base + ";" + base + "/maps;/opt/x");
  EXPECT_EQ(atlas->mpath, base + "/macros");
  EXPECT_EQ(atlas->spath, "");
  EXPECT_EQ(atlas->tpath, "/abs");
  // An empty SPATH gives no switch at all. The macro comes last and stays as written: START.MAC is
  // not joined to the folder.
  EXPECT_EQ(InstalledAtlasArgs(*atlas),
            (std::vector<std::string>{"-A" + atlas->apath, "-M" + base + "/macros", "-T/abs",
                                      "START.MAC"}));

  // Without APATH the folder itself is searched, not the current directory.
  atlas = ReadAtlasStart(Write("b/atlas.start", "macro=m\n"), &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(InstalledAtlasArgs(*atlas),
            (std::vector<std::string>{"-A" + (dir_ / "b").string(), "m"}));

  atlas = ReadAtlasStart(Write("c/atlas.start", "macro=/opt/maps/start.mac\n"), &error);
  ASSERT_TRUE(atlas) << error;
  // A leading '/' alone does not make a macro bad: this path is accepted, while "/E:4" is refused
  // as a switch in the next test.
  EXPECT_EQ(atlas->macro, "/opt/maps/start.mac");
}

TEST_F(AtlasStartTest, MalformedFilesAreRefusedWithTheLine) {
  struct Case {
    const char* name;
    const char* text;
    // A missing macro has no line number, because it is only known once the whole file has been
    // read.
    const char* error;  // after the file name
  } cases[] = {
      {"unknown key", "APATH=.\nOPATH=x\nmacro=m\n", ":2: not a setting: OPATH=x"},
      {"no =", "macro=m\nAPATH\n", ":2: not a setting: APATH"},
      {"keys are case-sensitive", "Macro=m\n", ":1: not a setting: Macro=m"},
      {"no macro", "APATH=.\n", ": no start-up macro"},
      {"macro read as a switch", "macro=-Ax\n", ":1: bad start-up macro '-Ax'"},
      {"macro read as a device switch", "macro=/E:4\n", ":1: bad start-up macro '/E:4'"},
      {"directory too long to search",
       "MPATH=/a;/ok/but/then/a/directory/name/that/is/far/too/long/to/be/searched\n",
       ":1: a search directory longer than 63 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = Write("atlas.start", c.text);
    std::string error;
    EXPECT_FALSE(ReadAtlasStart(file, &error));
    EXPECT_EQ(error, file + c.error);
  }
  std::string error;
  EXPECT_FALSE(ReadAtlasStart((dir_ / "none").string(), &error));
  EXPECT_EQ(error, (dir_ / "none").string() + ": No such file or directory");
}

// Only a regular file of at most 4 KB is read: a FIFO would stop the start, /dev/zero would
// fill the memory.
TEST_F(AtlasStartTest, OnlySmallRegularFilesAreRead) {
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 8 bytes for "macro=m\n" and 4096 more make 4104, over the limit. The accepted file at the end
  // of the test has 8 + 4088 = 4096 bytes, exactly the largest size allowed.
  std::string big = Write("big.start", "macro=m\n" + std::string(4096, '#'));
  const struct {
    std::string file;
    std::string error;
  } cases[] = {
      {fifo, fifo + ": not a regular file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {big, big + ": larger than 4096 bytes"},
      {dir_.string(), dir_.string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(ReadAtlasStart(c.file, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_TRUE(ReadAtlasStart(Write("full.start", "macro=m\n" + std::string(4088, '#')), &error))
      << error;
}

TEST_F(AtlasStartTest, FirstUsableDataDirectoryWins) {
  std::string home = (dir_ / "home").string(), a = (dir_ / "a").string(), b = (dir_ / "b").string(),
              dirs = a + ":relative:" + b;
  // Only the last directory has the file at first. The folders without one are passed over without
  // a warning, and the relative entry between them must not matter.
  Write("b/atlas16/atlas.start", "macro=B\n");
  ScopedEnv env{{"XDG_DATA_HOME", home.c_str()}, {"XDG_DATA_DIRS", dirs.c_str()}};
  std::vector<std::string> warnings;
  auto atlas = FindInstalledAtlas(&warnings);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->macro, "B");
  EXPECT_TRUE(warnings.empty());

  Write("a/atlas16/atlas.start", "macro=-A\n");
  // XDG_DATA_HOME is searched before XDG_DATA_DIRS, so this file wins over both the broken one in
  // a and the good one in b.
  Write("home/atlas16/atlas.start", "macro=HOME\n");
  atlas = FindInstalledAtlas(&warnings);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->macro, "HOME");

  // With the file in home gone, the search reaches a, warns about its macro "-A", which reads as a
  // switch, and goes on to b.
  std::filesystem::remove(dir_ / "home/atlas16/atlas.start");
  atlas = FindInstalledAtlas(&warnings);
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->macro, "B") << "a broken one is passed over";
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "atlas16: installed atlas skipped: " + a +
                             "/atlas16/atlas.start:1: bad start-up macro '-A'");
}

// A relative value and an empty list are treated like unset variables, so the defaults apply.
TEST(Xdg, DefaultsUnderHomeAndRelativeValuesIgnored) {
  ScopedEnv env{{"HOME", "/home/u"},
                {"XDG_DATA_HOME", "rel"},
                {"XDG_CONFIG_HOME", nullptr},
                {"XDG_DATA_DIRS", ""}};
  EXPECT_EQ(XdgDataHome(), "/home/u/.local/share");
  EXPECT_EQ(XdgConfigHome(), "/home/u/.config");
  EXPECT_EQ(XdgDataDirs(), (std::vector<std::string>{"/usr/local/share", "/usr/share"}));
  // Lives inside the scope of env and is destroyed first, so HOME goes back to "/home/u" before
  // env restores the real one. With no HOME there is nothing to build a default from, and the
  // result is empty.
  ScopedEnv noHome{{"HOME", nullptr}};
  EXPECT_EQ(XdgConfigHome(), "");
}

TEST_F(AtlasStartTest, PicturesFolderFromUserDirs) {
  std::string config = (dir_ / "config").string(), home = dir_.string();
  // The folder must exist before the lookup, which gives an empty result for one that is not
  // there, as the Missing case shows.
  std::filesystem::create_directories(dir_ / "Bilder");
  ScopedEnv env{
      {"HOME", home.c_str()}, {"XDG_CONFIG_HOME", config.c_str()}, {"XDG_PICTURES_DIR", nullptr}};
  EXPECT_EQ(XdgPicturesDir(), "") << "no user-dirs.dirs";
  Write("config/user-dirs.dirs",
        "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // "$HOME" in the quoted value is replaced by the variable's value, and the comment and the
  // desktop entry before it are skipped.
  EXPECT_EQ(XdgPicturesDir(), home + "/Bilder");
  Write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Missing\"\n");
  EXPECT_EQ(XdgPicturesDir(), "") << "a folder that is not there";
  // The environment variable takes precedence: the file still names the missing folder, yet the
  // result is home.
  ScopedEnv given{{"XDG_PICTURES_DIR", home.c_str()}};
  EXPECT_EQ(XdgPicturesDir(), home);
}

}  // namespace
