// atlas16-zoo against an independent reader: Debian's lsar tests every member's CRC, unar
// writes each member, which must be the original bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/archive_fixture.h"
#include "archive/zoo_format.h"

namespace {

using archive_test::Bytes;
using archive_test::TempDir;

bool HaveUnar() {
  return std::system("command -v lsar >/dev/null && command -v unar >/dev/null") == 0;
}

// Standard output of a shell command, and its exit status.
std::pair<int, Bytes> Capture(const std::string& command) {
  Bytes out;
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return {-1, out};
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.insert(out.end(), buf, buf + n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::vector<archive_test::Member> Members() {
  Bytes runs;  // long runs of 0x00 and 0xFF, like map planes
  for (int i = 0; i < 400; ++i) runs.insert(runs.end(), 50 + (i * 37) % 3000, i % 2 ? 0xFF : 0x00);
  Bytes nibbles = archive_test::RandomBytes(200000);  // packs smaller, yet fills the dictionary
  for (uint8_t& b : nibbles) b &= 0x0F;
  return {
      {"empty.txt", {}},
      {"one.txt", {'x'}},
      {"text.txt", archive_test::SampleText(200000)},
      {"random.bin", archive_test::RandomBytes(100000)},  // stored: packing would grow it
      {"nibbles.bin", nibbles},                           // many dictionary clears
      {"runs.bin", runs},
      {"zeros.bin", Bytes(3000000, 0)},  // strings up to the longest the decoder takes
      {"abab.txt", archive_test::ToBytes(std::string(5000, 'a') + std::string(5000, 'b'))},
  };
}

TEST(Atlas16Zoo, IndependentReaderAcceptsItsArchives) {
  if (!HaveUnar()) GTEST_SKIP() << "lsar/unar not installed";
  for (bool store : {false, true}) {
    SCOPED_TRACE(store ? "stored" : "packed");
    TempDir dir;
    std::string archive = dir / "t.zoo";
    auto members = Members();
    archive_test::MakeArchive(archive, members, store);
    auto [lsarStatus, lsarOut] = Capture("lsar -t " + archive + " 2>&1");
    EXPECT_EQ(lsarStatus, 0) << std::string(lsarOut.begin(), lsarOut.end());
    for (const archive_test::Member& m : members) {
      SCOPED_TRACE(m.name);
      auto [status, bytes] = Capture("unar -q -o - " + archive + " " + m.name + " 2>/dev/null");
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(bytes == m.bytes) << bytes.size() << " bytes instead of " << m.bytes.size();
    }
  }
}

TEST(Atlas16Zoo, ListTestAndExtract) {
  TempDir dir;
  std::string archive = dir / "t.zoo";
  auto members = Members();
  archive_test::MakeArchive(archive, members);
  std::string tool = archive_test::ZooTool();

  auto [listStatus, list] = Capture(tool + " l " + archive);
  EXPECT_EQ(listStatus, 0);
  std::string listing(list.begin(), list.end());
  EXPECT_NE(listing.find("   0  stored  0000  empty.txt"), std::string::npos) << listing;
  EXPECT_NE(listing.find("200000"), std::string::npos) << listing;

  EXPECT_EQ(Capture(tool + " t " + archive).first, 0);
  for (const archive_test::Member& m : members) {
    SCOPED_TRACE(m.name);
    auto [status, bytes] = Capture(tool + " x " + archive + " " + m.name);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(bytes == m.bytes);
  }
  EXPECT_NE(Capture(tool + " x " + archive + " missing.txt 2>/dev/null").first, 0);

  // Adding to an archive keeps its members and replaces one of the same name.
  archive_test::MakeArchive(archive, {{"one.txt", {'y', 'z'}}}, true);
  EXPECT_EQ(Capture(tool + " x " + archive + " one.txt").second, archive_test::ToBytes("yz"));
  EXPECT_EQ(Capture(tool + " x " + archive + " text.txt").second, members[2].bytes);

  // A damaged member fails the test.
  archive_test::Patch(archive, kZooHeaderSize + kZooEntryCrc, {0xEE, 0xEE});
  EXPECT_NE(Capture(tool + " t " + archive + " 2>/dev/null").first, 0);
}

// Random bytes grow when packed: the member is stored instead.
TEST(Atlas16Zoo, AMemberThatPackingWouldGrowIsStored) {
  TempDir dir;
  std::string archive = dir / "t.zoo";
  archive_test::MakeArchive(archive, {{"random.bin", archive_test::RandomBytes(60000)},
                                      {"text.txt", archive_test::SampleText(60000)}});
  auto [status, list] = Capture(archive_test::ZooTool() + " l " + archive);
  EXPECT_EQ(status, 0);
  std::string listing(list.begin(), list.end());
  EXPECT_NE(listing.find("     60000      60000  stored"), std::string::npos) << listing;
  EXPECT_NE(listing.find("lzw"), std::string::npos) << listing;
}

// The listing's heading comes with the members: a file that is not an archive gives its error
// alone.
TEST(Atlas16Zoo, ListingAFileThatIsNotAnArchive) {
  TempDir dir;
  archive_test::WriteFile(dir / "notes.txt", archive_test::SampleText(2000));
  auto [status, out] = Capture(archive_test::ZooTool() + " l " + (dir / "notes.txt") + " 2>&1");
  std::string said(out.begin(), out.end());
  EXPECT_NE(status, 0);
  EXPECT_EQ(said.find("Length"), std::string::npos) << said;
  EXPECT_NE(said.find("notes.txt: "), std::string::npos) << said;
}

// A disk that fills up while the archive is rewritten leaves the archive as it was.
TEST(Atlas16Zoo, AddingOnAFullDiskKeepsTheArchive) {
  TempDir dir;
  std::string archive = dir / "t.zoo";
  archive_test::MakeArchive(archive, {{"one.txt", {'x'}}});
  Bytes before = archive_test::ReadFile(archive);
  TempDir staging;
  archive_test::WriteFile(staging / "big.bin", archive_test::RandomBytes(200000));
  // A file size limit of 50 KB, its signal ignored: writes past it fail as on a full disk.
  auto [status, out] = Capture("bash -c \"ulimit -f 50; trap '' XFSZ; " + archive_test::ZooTool() +
                               " a " + archive + " " + (staging / "big.bin") + "\" 2>&1");
  EXPECT_NE(status, 0);
  EXPECT_NE(std::string(out.begin(), out.end()).find("File too large"), std::string::npos);
  EXPECT_TRUE(archive_test::ReadFile(archive) == before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A crafted member name reaches the terminal with its control bytes escaped.
TEST(Atlas16Zoo, MemberNamesArePrintedEscaped) {
  TempDir dir;
  std::string archive = dir / "t.zoo";
  archive_test::MakeArchive(archive, {{"abcdefgh.txt", {'x'}}});
  Bytes bytes = archive_test::ReadFile(archive);
  const std::string plain = "abcdefgh.txt";
  const std::string crafted =
      "\x1b]0;T\x07\x1b"
      "c\\\x9b"
      "2J";
  ASSERT_EQ(crafted.size(), plain.size());
  auto at = std::search(bytes.begin(), bytes.end(), plain.begin(), plain.end());
  ASSERT_NE(at, bytes.end());
  archive_test::Patch(archive, at - bytes.begin(), archive_test::ToBytes(crafted));
  const std::string escaped = "\\x1B]0;T\\x07\\x1Bc\\x5C\\x9B2J";
  std::string tool = archive_test::ZooTool();
  for (const char* command : {" l ", " t "}) {
    SCOPED_TRACE(command);
    auto [status, out] = Capture(tool + command + archive + " 2>&1");
    EXPECT_EQ(status, 0);
    std::string text(out.begin(), out.end());
    EXPECT_NE(text.find(escaped), std::string::npos) << text;
    EXPECT_EQ(text.find_first_of("\x1b\x07\x9b"), std::string::npos) << text;
  }
}

}  // namespace
