/*
 * Checks FindFile against real directories and archives: which file or member it picks from a ';'
 * separated path, what name it returns and when it gives up. SetUp builds the trees afresh for
 * each test, the tests list Cases, and Check runs each one and compares the name, the FoundAs
 * value and the content. Places that share a file name hold different content, so a hit in the
 * wrong place shows. Members are read back from the shared work buffers, which must be set before
 * the first search.
 */
#include "archive/findfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "archive/zoo_format.h"
#include "archive_fixture.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;
using archive_test::ToBytes;

// A tree of search directories under a short temporary root R:
//   R/d1/maps/usa.mac              loose
//   R/d1/maps.zoo                  ohio.mac, usa.mac
//   R/d2/maps/ohio.mac             loose, hidden by d1's archive
//   R/d2/maps.zoo                  bad.mac with a bad CRC
//   R/d3/maps/bad.mac, idaho.mac   loose
//   R/d3/broken.zoo                a directory entry with a wrong tag
//   R/d4/maps/dir.mac/             a directory
//   R/d4/maps.zoo                  dir.mac
//   R/LLL.../maps/usa.mac, maps.zoo with usa.mac: a directory of 64 characters with its
//                                  backslash; the same in R/LLL...x, one character longer
class FindFileTest : public ::testing::Test {
 protected:
  // In each tree a loose file or directory is created before the archive, because MakeArchive
  // makes directories only for its staging files and not for the archive itself.
  void SetUp() override {
    archive_test::EnsureWorkBuffers();
    ClearCapturedText();
    auto file = [&](const std::string& rel, const char* text) {
      archive_test::WriteFile(root_ / rel, ToBytes(text));
    };
    file("d1/maps/usa.mac", "loose usa");
    archive_test::MakeArchive(root_ / "d1/maps.zoo",
                              {{"ohio.mac", ToBytes("zoo ohio")}, {"usa.mac", ToBytes("zoo usa")}});
    file("d2/maps/ohio.mac", "loose ohio");
    archive_test::MakeArchive(root_ / "d2/maps.zoo", {{"bad.mac", ToBytes("zoo bad")}});
    // Overwrites the CRC stored in the first directory entry, which follows the archive header;
    // the member's data stays intact.
    archive_test::Patch(root_ / "d2/maps.zoo", kZooHeaderSize + kZooEntryCrc, {0x55, 0xAA});
    file("d3/maps/bad.mac", "loose bad");
    file("d3/maps/idaho.mac", "loose idaho");
    archive_test::MakeArchive(root_ / "d3/broken.zoo", {{"x.mac", ToBytes("x")}});
    // The first byte of the first entry is part of its tag, so the archive header remains valid
    // and the damage shows only when the entry is read.
    archive_test::Patch(root_ / "d3/broken.zoo", kZooHeaderSize, {0x00});
    std::filesystem::create_directories(root_ / "d4/maps/dir.mac");
    archive_test::MakeArchive(root_ / "d4/maps.zoo", {{"dir.mac", ToBytes("zoo dir")}});

    long_ = root_.path() + "/";
    // Fills up to 63 whatever the root's length: "/tmp/a16z" plus six characters and '/' make 16,
    // so 47 letters are added.
    long_ += std::string(63 - long_.size(), 'L');  // 63 characters, 64 with the backslash
    // file() puts the root in front itself, so the root and its '/' are cut off here.
    file(long_.substr(root_.path().size() + 1) + "/maps/usa.mac", "loose long");
    archive_test::MakeArchive(long_ + "/maps.zoo", {{"usa.mac", ToBytes("zoo long")}});
    // The added 'x' makes 64 characters, 65 with the backslash, just over the limit.
    file(long_.substr(root_.path().size() + 1) + "x/maps/usa.mac", "loose longer");
    archive_test::MakeArchive(long_ + "x/maps.zoo", {{"usa.mac", ToBytes("zoo longer")}});
  }

  std::string R(const std::string& rel) const { return root_.path() + "/" + rel; }

  archive_test::TempDir root_;
  // Full path of the longest directory that is still searched, without a trailing separator.
  std::string long_;
};

// One search: file and path go to FindFile, and name labels the case in failure messages.
struct Case {
  const char* name;
  std::string file;
  std::string path;
  std::string result;   // empty: not found
  std::string content;  // of the loose file or the extracted member
};

// Runs one search and compares everything it yields. A failed ASSERT leaves only this function, so
// the caller's remaining cases still run.
void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  FoundAs as;
  const char* found = FindFile(c.file.c_str(), c.path.c_str(), &as);
  if (c.result.empty()) {
    // found is printed only when the expectation fails, and then it is not null.
    EXPECT_EQ(found, nullptr) << found;
    return;
  }
  ASSERT_NE(found, nullptr);
  // c.result is a std::string, so the text is compared and not the pointer.
  EXPECT_EQ(found, c.result);
  // No loose file of these trees has '(' in its path.
  bool member = c.result.find('(') != std::string::npos;
  EXPECT_EQ(as, member ? FoundAs::Member : FoundAs::Loose);
  if (member) {
    // The extracted bytes may be split over two buffers; Extracted joins them.
    EXPECT_EQ(archive_test::Extracted(), ToBytes(c.content));
  } else {
    std::string host = found;
    if (host.rfind("C:", 0) == 0) host.erase(0, 2);  // drive C: is the current directory
    // FindFile joins names with '\\', while the host needs '/' to open the file.
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_EQ(archive_test::ReadFile(host), ToBytes(c.content));
  }
}

TEST_F(FindFileTest, SearchesLooseFilesThenArchives) {
  std::string d1 = R("d1"), d2 = R("d2"), d3 = R("d3"), d4 = R("d4");
  // An archive hit is expected as the archive's path with the member in parentheses, and a
  // wildcard stays as it was given. In the cases that stop the search, the later directory does
  // hold a match or could be searched on, so an empty result shows that the search ended early.
  const Case cases[] = {
      {"loose file in the first directory", "maps\\usa.mac", d1 + ";" + d2, d1 + "\\maps\\usa.mac",
       "loose usa"},
      {"member of the first directory's archive before a later loose file", "maps\\ohio.mac",
       d1 + ";" + d2, d1 + "\\maps.zoo(ohio.mac)", "zoo ohio"},
      {"directory ending in a backslash gets none added", "maps\\ohio.mac", d1 + "\\",
       d1 + "\\maps.zoo(ohio.mac)", "zoo ohio"},
      {"member missing from an archive: next directory", "maps\\idaho.mac", d1 + ";" + d3,
       d3 + "\\maps\\idaho.mac", "loose idaho"},
      {"bad member stops the search", "maps\\bad.mac", d2 + ";" + d3, "", ""},
      {"damaged archive stops the search", "broken\\x.mac", d3 + ";" + d1, "", ""},
      {"a directory is not a file: the archive is tried", "maps\\dir.mac", d4,
       d4 + "\\maps.zoo(dir.mac)", "zoo dir"},
      {"wildcards reach the archive", "maps\\o*.mac", d1, d1 + "\\maps.zoo(o*.mac)", "zoo ohio"},
      {"not found anywhere", "maps\\texas.mac", d1 + ";" + d2 + ";" + d3, "", ""},
      {"empty list", "maps\\usa.mac", "", "", ""},
      {"64-character directory: archive only", "maps\\usa.mac", long_,
       long_ + "\\maps.zoo(usa.mac)", "zoo long"},
      {"65-character directory is skipped", "maps\\usa.mac", long_ + "x;" + d1,
       d1 + "\\maps\\usa.mac", "loose usa"},
      {"over-long member path is refused", "maps\\" + std::string(250, 'm'), d1, "", ""},
      {"bypass: absolute name", "\\" + d1.substr(1) + "\\maps\\usa.mac", d2,
       "\\" + d1.substr(1) + "\\maps\\usa.mac", "loose usa"},
      {"bypass: archives are not consulted", "\\" + d1.substr(1) + "\\maps\\ohio.mac", d1, "", ""},
      {"bypass: a Linux absolute name", d1 + "/maps/usa.mac", d2, d1 + "/maps/usa.mac",
       "loose usa"},
      {"bypass: a directory is not found", "\\" + d4.substr(1) + "\\maps\\dir.mac", d1, "", ""},
  };
  for (const Case& c : cases) Check(c);
  // The text gathers over all cases in their order: the first line comes from bad.mac, the second
  // from broken.zoo. Moving those two cases changes it, and a message from any other case makes it
  // fail.
  EXPECT_EQ(CapturedText(),
            "bad.mac: <--WARNING:  Bad CRC.\n"
            "FATAL:  Bad entry in archive\n")
      << "only the archive reader writes messages";
}

TEST_F(FindFileTest, RelativeNamesAndEmptyElements) {
  // The current directory belongs to the whole process, so it is remembered here and put back at
  // the end, before the temporary tree is removed.
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(R("d1"));
  // The current directory d1 holds both usa.mac and an archive with ohio.mac. The case with a
  // trailing ';' therefore finds nothing only if no empty element is added after d3, whereas a
  // lone ';' does give one empty element.
  const Case cases[] = {
      {"leading empty element is the current directory", "maps\\usa.mac", ";" + R("d3"),
       "maps\\usa.mac", "loose usa"},
      {"empty element between others", "maps\\idaho.mac", R("d2") + ";;" + R("d3"),
       R("d3") + "\\maps\\idaho.mac", "loose idaho"},
      {"empty element finds an archive member", "maps\\ohio.mac", ";", "maps.zoo(ohio.mac)",
       "zoo ohio"},
      {"trailing ';' adds no element", "maps\\usa.mac", R("d3") + ";", "", ""},
      {"name starting with '.' is used unchanged", ".\\maps\\usa.mac", R("d2"), ".\\maps\\usa.mac",
       "loose usa"},
      {"'.' name not found is not searched", ".\\maps\\ohio.mac", R("d2"), "", ""},
      {"name with a drive is used unchanged", "C:maps\\usa.mac", R("d2"), "C:maps\\usa.mac",
       "loose usa"},
  };
  for (const Case& c : cases) Check(c);
  std::filesystem::current_path(cwd);
}

// '/' separates like '\': the first element of either names the archive, the rest the member.
TEST_F(FindFileTest, NamesWithADirectoryPart) {
  std::string d1 = R("d1"), d5 = R("d5");
  // Needed first, as no loose file creates d5 and the archive tool is given a path inside it.
  std::filesystem::create_directories(root_ / "d5");
  // The archive's name is the whole file name with ".zoo" added, extension included.
  archive_test::MakeArchive(root_ / "d5/ohio.mac.zoo", {{"ohio.mac", ToBytes("zoo plain")}});
  // maps.zoo does hold ohio.mac, so the cases with "sub" show that a directory left in the member
  // name is not dropped to force a match. In the loose case the '/' given by the caller also stays
  // in the returned name.
  const Case cases[] = {
      {"'/' before the member", "maps/ohio.mac", d1, d1 + "\\maps.zoo(ohio.mac)", "zoo ohio"},
      {"'/' in a loose name", "maps/usa.mac", d1, d1 + "\\maps/usa.mac", "loose usa"},
      {"two directories: the member keeps one", "maps\\sub\\ohio.mac", d1, "", ""},
      {"two directories with '/'", "maps/sub/ohio.mac", d1, "", ""},
      {"'/' then '\\'", "maps/sub\\ohio.mac", d1, "", ""},
      {"no directory: the archive is named after the whole name", "ohio.mac", d5,
       d5 + "\\ohio.mac.zoo(ohio.mac)", "zoo plain"},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
