// The .deb as a user's machine gets it: made by CPack from this build, checked by lintian,
// installed into a throwaway root with dpkg --root, run from there, and removed again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The shell's exit status is 0 only when it finds the tool. The name is pasted in unquoted, so
// pass plain command names.
bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0;
}

// The lines of a lintian report that are errors or warnings.
std::string Complaints(const std::string& report) {
  std::istringstream lines(report);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    // The tag must open the line: "W: atlas16: ..." is kept, while an "I: " line is dropped. An
    // empty result means no complaints.
    if (line.starts_with("E: ") || line.starts_with("W: ")) found += line + "\n";
  }
  return found;
}

// Everything the test writes, from the package to the throwaway root, lies under dir_, so one
// remove_all clears it. root_ is empty until the test sets it, and Dpkg must not be called before
// then, since it builds --root from it.
class PackageE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = TestDir("deb"); }
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun Dpkg(const std::vector<std::string>& args) {
    // --force-not-root lets an ordinary user run dpkg, and the log option keeps these runs out of
    // the machine's own dpkg log.
    std::vector<std::string> all{"--root=" + root_.string(), "--force-not-root", "--log=/dev/null"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgramAt("/usr/bin/dpkg", all, dir_);
  }

  fs::path dir_;
  fs::path root_;
};

TEST_F(PackageE2eTest, InstallsRunsAndRemovesInAThrowawayRoot) {
  // Skipping also returns from the test, so a machine without the Debian tools reports a skip and
  // not a failure.
  if (!Have("dpkg") || !Have("dpkg-deb") || !Have("dpkg-shlibdeps"))
    GTEST_SKIP() << "dpkg, dpkg-deb or dpkg-shlibdeps is missing: no .deb can be made or installed";
  ProgramRun cpack =
      RunProgramAt(ATLAS16_CPACK,
                   {"-G", "DEB", "--config", std::string(ATLAS16_BUILD_DIR) + "/CPackConfig.cmake",
                    "-B", (dir_ / "out").string()},
                   dir_);
  ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
  // This name is only the fallback: the loop below takes whatever .deb CPack wrote, so another
  // architecture suffix works too. If there is none, the assertion after it fails on this path.
  fs::path deb = dir_ / "out" / ("atlas16_" ATLAS16_VERSION "_amd64.deb");
  for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_TRUE(fs::exists(deb)) << cpack.out;

  if (Have("lintian")) {
    ProgramRun lintian = RunProgramAt("/usr/bin/lintian", {deb.string()}, dir_);
    EXPECT_EQ(Complaints(lintian.out + lintian.err), "");
  } else {
    std::cout << "lintian is missing: the package is not checked by it\n";
  }

  // Every library the package depends on is a package this machine has.
  ProgramRun depends =
      RunProgramAt("/usr/bin/dpkg-deb", {"--field", deb.string(), "Depends"}, dir_);
  ASSERT_EQ(depends.status, 0) << depends.err;
  EXPECT_NE(depends.out.find("libsdl2"), std::string::npos) << depends.out;
  std::istringstream wanted(depends.out);
  // Items are split at commas, then cut to the bare name: " libsdl2-2.0-0 (>= 2.0)" becomes
  // "libsdl2-2.0-0". The newline in the stop set matters for the last item, which may have no
  // version.
  for (std::string item; std::getline(wanted, item, ',');) {
    std::string name = item.substr(item.find_first_not_of(' '));
    name = name.substr(0, name.find_first_of(" (\n"));
    ProgramRun have = RunProgramAt("/usr/bin/dpkg-query", {"-W", name}, dir_);
    EXPECT_EQ(have.status, 0) << name << " is not installed here";
  }

  root_ = dir_ / "root";
  // dpkg needs its database directories in place under the new root; the empty status file below
  // says that no package is installed yet.
  for (const char* d : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"}) {
    fs::create_directories(root_ / d);
  }
  WriteWholeFile(root_ / "var/lib/dpkg/status", "");
  // The throwaway root has none of the libraries: they come from this machine.
  ProgramRun install = Dpkg({"--force-depends", "-i", deb.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  fs::path usr = root_ / "usr";
  for (const char* file :
       {"bin/atlas16", "bin/atlas16-zoo", "bin/atlas16-img", "bin/atlas16-printview",
        "bin/atlas16-check", "share/man/man1/atlas16.1.gz", "share/man/man1/atlas16-zoo.1.gz",
        "share/man/man1/atlas16-img.1.gz", "share/man/man1/atlas16-printview.1.gz",
        "share/man/man1/atlas16-check.1.gz", "share/doc/atlas16/changelog.gz",
        "share/doc/atlas16/copyright", "share/applications/atlas16.desktop",
        "share/icons/hicolor/48x48/apps/atlas16.png"}) {
    // A non-fatal check, so one run lists every file that is missing.
    EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
  }
  if (Have("appstreamcli")) {
    // --no-net keeps the validation from depending on a network connection.
    ProgramRun appstream =
        RunProgramAt("/usr/bin/appstreamcli", {"validate-tree", "--no-net", root_.string()}, dir_);
    EXPECT_EQ(appstream.status, 0) << appstream.out << appstream.err;
  }

  // The installed program finds the installed atlas, or shows its opening screen without one.
  WriteWholeFile(dir_ / "events.txt", "wait 400\nkey Enter\nwait 2\n");
  // The program is started by its full path without changing root, so both data variables need
  // absolute paths. "no-home" is never created, which keeps an atlas in the user's own data
  // directory from being picked up instead of the packaged one.
  ProgramRun run = RunProgramAt((usr / "bin/atlas16").string(),
                                {"--headless", "--events", "events.txt", "--messages"}, dir_,
                                {"XDG_DATA_HOME=" + (dir_ / "no-home").string(),
                                 "XDG_DATA_DIRS=" + (usr / "share").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // Purging, unlike a plain removal, also drops configuration files and the package's record, so
  // the query below must fail.
  ProgramRun purge = Dpkg({"--purge", "atlas16"});
  ASSERT_EQ(purge.status, 0) << purge.out << purge.err;
  EXPECT_FALSE(fs::exists(usr / "bin/atlas16"));
  EXPECT_FALSE(fs::exists(usr / "share/atlas16"));
  // The same --root is needed here, or the query would ask about the machine's own packages.
  ProgramRun query =
      RunProgramAt("/usr/bin/dpkg-query", {"--root=" + root_.string(), "-W", "atlas16"}, dir_);
  EXPECT_NE(query.status, 0) << "still known to dpkg: " << query.out;
}

}  // namespace
