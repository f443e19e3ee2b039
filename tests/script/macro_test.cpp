/*
 * Runs macros from loose files, from bytes in memory and from zoo archives, and checks how lines
 * are split, when a macro stops and what it reports. A test writes its macros into a scratch
 * directory on APATH, runs them with DoCommand or RunMacroMember, then compares the status, the
 * marks left in the palette and the text buffer. Palette and text buffer are global, so a test
 * that runs several macros must clear them in between, or earlier marks and messages count again.
 * Disk macros and archive members follow different rules for empty lines, tabs, control bytes and
 * long lines, so each kind has its own table of cases.
 */
#include "script/macro.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "archive/archive_fixture.h"
#include "archive/findfile.h"
#include "script/command.h"
#include "state/textbuf.h"
#include "support/app_fixture.h"
#include "support/run_program.h"
#include "support/text_buffer.h"
#include "text/textwindow.h"

namespace {

// Builds lines of an exact length; the added spaces do not change the command's words. A string
// longer than n would be cut.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Macro lines mark what they ran by setting palette entries 1 and 2 to 3F; "palette bad" fails
// with status -1.
class MacroTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    openingState = 0;
    TextReset();
    dir_ = TestDir("mac");
    snprintf(APATH, kPathListSize, "%s", dir_.c_str());
    // Marks() counts entries that hold 3F, so they must start at another value.
    WritePalette(0, kPaletteSize - 1, kBlack);
  }
  void TearDown() override {
    TextReset();
    std::filesystem::remove_all(dir_);
    AppTest::TearDown();
  }

  // The name may include a subdirectory, as in "m/only.mac", but that directory must already
  // exist.
  void Write(const std::string& name, const std::string& bytes) {
    WriteWholeFile(dir_ / name, bytes);
  }
  // The path FindFile gives for a macro, as messages show it.
  std::string Resolved(const std::string& name) {
    // Searches APATH alone, so the result does not hold for a macro found through MPATH. A null
    // result becomes a text that makes the comparison fail, since a std::string must not be built
    // from null.
    const char* p = FindFile(name.c_str(), APATH);
    return p ? std::string(p).substr(0, kMacroNameSize - 1) : "(not found)";
  }
  // Gives "", "1", "2" or "12". The order is that of the entries, not the order in which the
  // macro's lines ran.
  static std::string Marks() {
    std::string out;
    for (int i : {1, 2}) {
      if (PaletteEntry(i) == 0x3F) out += std::to_string(i);
    }
    return out;
  }

  static constexpr int16_t kBlack[kPaletteSize] = {};
  std::filesystem::path dir_;
};

TEST_F(MacroTest, DiskMacros) {
  struct Case {
    const char* name;
    std::string text;
    int status;
    const char* marks;
    int failedLine;  // 0: no message
  };
  const std::string set1 = "palette set 1 3F";
  const std::string set2 = "palette set 2 3F";
  const Case cases[] = {
      {"blank lines run past", set1 + "\n\n  \n" + set2 + "\n", 0, "12", 0},
      {"a tab separates words", "palette\tset\t1\t3F\n", 0, "1", 0},
      {"CR LF line ends", set1 + "\r\n" + set2 + "\r\n", 0, "12", 0},
      {"no final line end", set1 + "\n" + set2, 0, "12", 0},
      {"nothing after Ctrl-Z is read", set1 + "\r\n\x1A" + "palette bad\r\n", 0, "1", 0},
      {"an empty file", "", 0, "", 0},
      {"comments", "# palette bad\n" + set1 + "\n", 0, "1", 0},
      {"control bytes are word bytes", "\x07palette bad\n" + set2 + "\x01\n", 0, "2", 0},
      {"an unclosed quote", "palette \"set 1 3F\n" + set2 + "\n", -1, "", 1},
      {"the first failing line ends the macro", set1 + "\npalette bad\n" + set2 + "\n", -1, "1", 2},
      {"a 300-character line is two lines", Pad(set1, 255) + Pad("palette bad", 45) + "\n", -1, "1",
       2},
      {"a line of exactly 255 characters", Pad(set1, 255) + "\n" + set2 + "\n", 0, "12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    // Without this, marks from the previous case would be counted for this one.
    WritePalette(0, kPaletteSize - 1, kBlack);
    Write("case.mac", c.text);
    EXPECT_EQ(DoCommand("macro case.mac"), c.status);
    EXPECT_EQ(Marks(), c.marks);
    std::string expected;
    if (c.failedLine) {
      expected = Resolved("case.mac") + ": line " + std::to_string(c.failedLine) +
                 ": terminated with status=" + std::to_string(c.status) + "\n";
    }
    EXPECT_EQ(BufferText(), expected);
  }
}

TEST_F(MacroTest, QuitLetsTheRestOfTheMacroRun) {
  Write("q.mac", "quit\npalette set 1 3F\n");
  EXPECT_EQ(DoCommand("macro q.mac"), 0);
  // Quit clears runFlag, but the macro still goes on to its next line, so the mark is set
  // afterwards.
  EXPECT_FALSE(runFlag);
  EXPECT_EQ(Marks(), "1");
}

TEST_F(MacroTest, MissingFileWordOrFile) {
  EXPECT_EQ(DoCommand("macro"), -1);
  EXPECT_EQ(DoCommand("macro \"\""), -1);
  EXPECT_EQ(DoCommand("macro nothere.mac"), -1);
  // Checked once after three failures, since the buffer is not reset between them: none of them
  // may have written anything.
  EXPECT_EQ(BufferText(), "") << "no message for these";
}

TEST_F(MacroTest, MacroSearchPathFallsBackToApath) {
  std::filesystem::create_directories(dir_ / "m");
  // Both directories hold the same name with different marks, so the mark tells which file ran.
  Write("m/only.mac", "palette set 2 3F\n");
  Write("only.mac", "palette set 1 3F\n");
  snprintf(MPATH, kPathListSize, "%s", (dir_ / "m").c_str());
  EXPECT_EQ(DoCommand("macro only.mac"), 0);
  EXPECT_EQ(Marks(), "2") << "MPATH first";
  MPATH[0] = '\0';
  EXPECT_EQ(DoCommand("macro only.mac"), 0);
  // The palette is not cleared between the two runs: the 2 is left from the first, and the 1 shows
  // that the second took the file on APATH.
  EXPECT_EQ(Marks(), "12") << "then APATH";
}

TEST_F(MacroTest, NestedFailuresReportEveryLevelInnermostFirst) {
  Write("a.mac", "palette set 1 3F\nmacro b.mac\npalette set 2 3F\n");
  Write("b.mac", "# inner\n\npalette bad\n");
  EXPECT_EQ(DoCommand("macro a.mac"), -1);
  EXPECT_EQ(Marks(), "1");
  EXPECT_EQ(BufferText(), Resolved("b.mac") + ": line 3: terminated with status=-1\n" +
                              Resolved("a.mac") + ": line 2: terminated with status=-1\n");
}

TEST_F(MacroTest, MissingInnerMacroFailsTheCallingLine) {
  Write("a.mac", "macro gone.mac\n");
  EXPECT_EQ(DoCommand("macro a.mac"), -1);
  // The missing macro adds no message of its own; the calling macro reports the line that failed,
  // just as for any other command.
  EXPECT_EQ(BufferText(), Resolved("a.mac") + ": line 1: terminated with status=-1\n");
}

TEST_F(MacroTest, UnreadableFileIsReported) {
  Write("locked.mac", "palette set 1 3F\n");
  chmod((dir_ / "locked.mac").c_str(), 0);
  // Others must be able to search the directory, or the file would not be reached and its own
  // permissions never tested.
  chmod(dir_.c_str(), 0755);
  Unprivileged user;
  if (!user.ok()) GTEST_SKIP() << "cannot give up root's rights";
  EXPECT_EQ(DoCommand("macro locked.mac"), -1);
  EXPECT_EQ(BufferText(), Resolved("locked.mac") + ": Permission denied\n");
}

TEST_F(MacroTest, MacroRunningItselfStopsAtTheDepthLimit) {
  struct Case {
    const char* name;
    const char* start;
  };
  Write("self.mac", "macro self.mac\n");
  Write("ping.mac", "macro pong.mac\n");
  Write("pong.mac", "# back again\nmacro ping.mac\n");
  // A macro that calls itself and a pair that call each other must hit the same limit, which shows
  // that depth is counted per running macro and not per name.
  for (const Case& c : {Case{"directly", "self.mac"}, Case{"through another", "ping.mac"}}) {
    SCOPED_TRACE(c.name);
    TextReset();
    EXPECT_EQ(DoCommand((std::string("macro ") + c.start).c_str()), -1);
    std::string text = BufferText();
    size_t first = text.find('\n');
    ASSERT_NE(first, std::string::npos);
    // The refusal happens at the deepest level, so it is the first message in the buffer.
    EXPECT_NE(text.substr(0, first).find(": macros nested more than 16 deep"), std::string::npos)
        << text.substr(0, first);
    // One refusal and one "terminated" message from each of the 16 running levels make 17.
    // lineCount counts lines after wrapping, so the sum also needs each message to fit on one
    // line.
    EXPECT_EQ(textBuffer.lineCount, 1 + kMaxMacroDepth) << "one message per level";
    EXPECT_NE(text.find(Resolved(c.start) + ": line 1: terminated with status=-1\n"),
              std::string::npos);
  }
  Write("ok.mac", "palette set 1 3F\n");
  // A level that failed to give its depth back after an error would make this harmless macro fail.
  EXPECT_EQ(DoCommand("macro ok.mac"), 0) << "the depth is back to 0 afterwards";
}

TEST_F(MacroTest, LongestPathIsOpenedWhole) {
  // A directory and name of 64 characters together: messages show 63 of them, the file is
  // opened by the whole path.
  std::string sub(54 - dir_.string().size(), 'd');
  // The length adds up to 64: dir_, a slash and the d's make 55, another separator makes 56, and
  // "long.mac" adds 8. This needs dir_ to be shorter than 54 characters.
  std::filesystem::path deep = dir_ / sub;
  std::filesystem::create_directories(deep);
  WriteWholeFile(deep / "long.mac", "palette set 1 3F\npalette bad\n");
  snprintf(APATH, kPathListSize, "%s", deep.c_str());
  ASSERT_EQ(strlen(FindFile("long.mac", APATH)), 64u);
  EXPECT_EQ(DoCommand("macro long.mac"), -1);
  EXPECT_EQ(Marks(), "1");
  std::string message = Resolved("long.mac") + ": line 2: terminated with status=-1";
  ASSERT_EQ(Resolved("long.mac").size(), 63u);
  // The message has 63 + 35 = 98 characters. The text buffer breaks it after 70 and indents the
  // remaining 28 by 8 spaces.
  EXPECT_EQ(BufferText(), message.substr(0, 70) + "\n        " + message.substr(70) + "\n");
}

TEST_F(MacroTest, ArchiveMembers) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    const char* marks;
    int failedLine;
  };
  const std::string set1 = "palette set 1 3F";
  const std::string set2 = "palette set 2 3F";
  // Several cases differ from a disk macro on purpose. An empty line ends the member, and a
  // removed tab joins "palette" and "bad" into one word, so that line does not fail. The byte
  // after 255 characters is lost, where a disk macro keeps it as the start of the next line. The
  // literal with \xE9 is split because the following "e" would otherwise be read as another hex
  // digit.
  const Case cases[] = {
      {"an empty line ends the member", set1 + "\n\n" + set2 + "\n", 0, "1", 0},
      {"a blank line is not empty", set1 + "\n \n" + set2 + "\n", 0, "12", 0},
      {"tabs are removed", "palette\tbad\n" + set1 + "\n", 0, "1", 0},
      {"CR LF line ends", set1 + "\r\n" + set2 + "\r\n", 0, "12", 0},
      {"a final Ctrl-Z", set1 + "\r\n\x1A", 0, "1", 0},
      {"no final line end", set1 + "\n" + set2, 0, "12", 0},
      {"high and control bytes are dropped",
       "pal\xE9"
       "ette\x01 set 1 3F\x7F\n",
       0, "1", 0},
      {"an empty member", "", 0, "", 0},
      {"a first empty line", "\npalette bad\n", 0, "", 0},
      {"the first failing line ends the member", set1 + "\npalette bad\n" + set2 + "\n", -1, "1",
       2},
      {"a line of 255 characters is whole", Pad(set1, 255) + "\n" + set2, 0, "12", 0},
      // 255 characters, then a printable byte that is lost; the rest is the next line.
      {"a long line is cut", Pad(set1, 255) + "X" + "palette bad\n", -1, "1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    WritePalette(0, kPaletteSize - 1, kBlack);
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    // The name serves here as the label in messages; the lines come from the bytes passed in.
    EXPECT_EQ(RunMacroMember("MAPS.ZOO(case.mac)", bytes, c.bytes.size()), c.status);
    EXPECT_EQ(Marks(), c.marks);
    std::string expected;
    if (c.failedLine) {
      expected = "MAPS.ZOO(case.mac): line " + std::to_string(c.failedLine) +
                 ": terminated with status=" + std::to_string(c.status) + "\n";
    }
    EXPECT_EQ(BufferText(), expected);
  }
}

TEST_F(MacroTest, ArchiveMemberSizeLimit) {
  // A member of exactly 2048 bytes runs; one byte more is refused.
  std::string line = "palette set 1 3F\n";
  // The command line takes 17 bytes, so 2031 spaces fill the member up to 2048. They form a blank
  // last line, which does nothing.
  std::string member = line + std::string(kMacroMemberSize - line.size(), ' ');
  ASSERT_EQ(member.size(), 2048u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(member.data());
  EXPECT_EQ(RunMacroMember("A.ZOO(m.mac)", bytes, member.size()), 0);
  EXPECT_EQ(Marks(), "1");
  member += ' ';
  // Clearing the mark lets the later check prove that a member over the limit is refused before
  // its first line runs.
  WritePalette(0, kPaletteSize - 1, kBlack);
  // Appending may move the string's storage, so the pointer has to be taken again.
  bytes = reinterpret_cast<const uint8_t*>(member.data());
  EXPECT_EQ(RunMacroMember("A.ZOO(m.mac)", bytes, member.size()), -1);
  EXPECT_EQ(Marks(), "");
  EXPECT_EQ(BufferText(), "A.ZOO(m.mac): too big to be in zoo\n");
}

TEST_F(MacroTest, ArchiveMemberRunsDiskMacros) {
  Write("inner.mac", "palette bad\n");
  std::string member = "macro inner.mac\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(member.data());
  // Failures pass through a member as they do through a disk macro: the inner file reports first,
  // then the member under the name it was given.
  EXPECT_EQ(RunMacroMember("A.ZOO(outer.mac)", bytes, member.size()), -1);
  EXPECT_EQ(BufferText(), Resolved("inner.mac") + ": line 1: terminated with status=-1\n" +
                              "A.ZOO(outer.mac): line 1: terminated with status=-1\n");
}

TEST_F(MacroTest, MacrosFromAnArchive) {
  // maps\x.mac not lying loose in the directory is the member x.mac of maps.zoo there.
  using archive_test::ToBytes;
  // The work buffers must exist before a member is extracted from an archive.
  archive_test::EnsureWorkBuffers();
  // 17 bytes of command and 2100 spaces make 2117, over the 2048-byte limit.
  std::string big = "palette set 2 3F\n" + std::string(2100, ' ');
  archive_test::MakeArchive((dir_ / "maps.zoo").string(),
                            {{"inner.mac", ToBytes("palette set 1 3F\n\npalette bad\n")},
                             {"big.mac", ToBytes(big)},
                             {"calls.mac", ToBytes("macro maps\\big.mac\n")}});
  EXPECT_EQ(DoCommand("macro maps\\inner.mac"), 0) << "the empty line ends the member";
  // The "palette bad" after the empty line is never reached, so there is neither a failure nor a
  // message.
  EXPECT_EQ(Marks(), "1");
  EXPECT_EQ(BufferText(), "");

  WritePalette(0, kPaletteSize - 1, kBlack);
  EXPECT_EQ(DoCommand("macro maps\\calls.mac"), -1);
  EXPECT_EQ(Marks(), "");
  std::string archive = Resolved("maps\\big.mac");
  std::string text = BufferText();
  // Joins wrapped messages again by removing each line break with its 8-space indent, 9 characters
  // in all. A break between two messages stays, because the next one does not start with spaces.
  for (size_t at; (at = text.find("\n        ")) != std::string::npos;) text.erase(at, 9);
  // The part before '(' is the archive's path, the same for both members, so the expected names
  // are built from it.
  EXPECT_EQ(text, archive.substr(0, archive.find('(')) + "(big.mac): too big to be in zoo\n" +
                      archive.substr(0, archive.find('(')) +
                      "(calls.mac): line 1: terminated with status=-1\n");
}

TEST_F(MacroTest, LooseMacroWithParenthesesRunsItsOwnLines) {
  // DOS names may hold '(': a loose file so named is read from disk, not from the extraction
  // buffers the last member left behind.
  archive_test::EnsureWorkBuffers();
  // The directory has parentheses too, so neither part of the path may be mistaken for an archive
  // member's name.
  std::filesystem::path dir = dir_ / "B(2)";
  std::filesystem::create_directories(dir);
  snprintf(APATH, kPathListSize, "%s", dir.c_str());
  archive_test::MakeArchive((dir_ / "maps.zoo").string(),
                            {{"first.mac", archive_test::ToBytes("palette set 1 3F\n")}});
  std::filesystem::rename(dir_ / "maps.zoo", dir / "maps.zoo");
  WriteWholeFile(dir / "A(1).MAC", "palette set 2 3F\n");
  // Running a member first leaves its bytes in the extraction buffers. If the loose file were then
  // taken for a member, entry 1 would be marked again instead of entry 2.
  ASSERT_EQ(DoCommand("macro maps\\first.mac"), 0);
  ASSERT_EQ(Marks(), "1");
  WritePalette(0, kPaletteSize - 1, kBlack);
  EXPECT_EQ(DoCommand("macro A(1).MAC"), 0);
  EXPECT_EQ(Marks(), "2");
  EXPECT_EQ(BufferText(), "");
}

}  // namespace
