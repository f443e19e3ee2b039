/*
 * Loads text item files, in which a line starting with a dot opens an item with a heading and,
 * after a bar, a label, and checks the item table, the texts and the state of the Text title.
 * Several tests run in both modes of textOnDisk: with 0 the texts are kept in memory, with 1 they
 * are read again from the file by path, offset and length. In the second mode the file must
 * therefore still be there, unchanged in layout, when ItemText() runs. Others cover the limits of
 * the table, running out of memory, the loadt and indent commands and the search order.
 */
#include "text/textitems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/menubar.h"
#include "platform/dos/errors.h"
#include "script/command.h"
#include "support/outside.h"
#include "text/textitems_fixture.h"
#include "ui/menu.h"

namespace {

// Holds what can be seen of one item as plain strings, so that whole item lists compare in a
// single EXPECT_EQ.
struct Item {
  std::string heading;
  std::string label;
  std::string text;
  bool operator==(const Item&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Item. The text goes through PrintToString(), which makes line ends and control bytes visible
// in a failure.
void PrintTo(const Item& i, std::ostream* os) {
  *os << "{" << i.heading << " | " << i.label << " | " << ::testing::PrintToString(i.text) << "}";
}

class TextItemFileTest : public TextItemsTest {
 protected:
  // Opens and closes the text source once per item. An item that cannot be opened appears as
  // "<closed>" and does not stop the others.
  static std::vector<Item> Items() {
    std::vector<Item> out;
    for (int i = 0; i < textItemCount; ++i) out.push_back({Heading(i), Label(i), ItemText(i)});
    return out;
  }
};

TEST_F(TextItemFileTest, ItemFiles) {
  const std::string longHeading(80, 'h');
  const std::string longLabel(40, 'l');
  struct Case {
    const char* name;
    std::string file;
    std::vector<Item> kept;    // as loaded, text kept in memory
    // Only two cases differ between the modes: a lone CR comes back as a blank from a kept text
    // but as a CR from disk, and the byte \x01 is dropped from a kept text but read from disk.
    std::vector<Item> onDisk;  // with -m, text read again from the file (empty: as kept)
  } cases[] = {
      {"two items, the second with a label",
       ".Rivers\r\nThe Mississippi\r\nand the Ohio\r\n.Lakes|Big lakes\r\nSuperior\r\n",
       {{"Rivers", "", "The Mississippi\nand the Ohio\n"}, {"Lakes", "Big lakes", "Superior\n"}},
       {}},
      {"the first example of the format",
       ".Climate of the Plains|Climate\nDry.\n",
       {{"Climate of the Plains", "Climate", "Dry.\n"}},
       {}},
      {"bytes before the first heading are ignored",
       "preface\n\n.A\ntext",
       {{"A", "", "text"}},
       {}},
      {"a dot after a lone CR or inside a line is text",
       ".A\nx.y\r.z\n",
       {{"A", "", "x.y .z\n"}},
       {{"A", "", "x.y\r.z\n"}}},
      {"trailing spaces go, spaces before the bar stay",
       ".  Spaced  |  lab   \r\nt\n",
       {{"  Spaced  ", "  lab", "t\n"}},
       {}},
      {"a long heading and label are cut",
       "." + longHeading + "|" + longLabel + "\nt",
       {{longHeading.substr(0, 70), longLabel.substr(0, 32), "t"}},
       {}},
      {"only printable characters of a heading count",
       ".A\tB\x01\xE9"
       "C|\x7F"
       "D\n",
       {{"ABC", "D", ""}},
       {}},
      {"an empty item shows an empty text",
       ".Empty\n.Full\nwords\n",
       {{"Empty", "", ""}, {"Full", "", "words\n"}},
       {}},
      {"a heading at the end of the file", "x\n.Last", {{"Last", "", ""}}, {}},
      {"control codes are not kept, 8-bit codes are decoded",
       ".A\n\x01t\xA9\xDC\x41\x80\n",
       {{"A", "", "t-\x80\n"}},
       {{"A", "", "\x01t-\x80\n"}}},
      {"no heading: no items", "just text\n", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("items.txt", c.file);
    for (int16_t disk : {0, 1}) {
      SCOPED_TRACE(disk ? "-m" : "kept");
      textOnDisk = disk;
      ASSERT_EQ(LoadTextFile("items.txt"), 0);
      for (int i = 0; i < textItemCount; ++i) {
        // An item without text has a null body even when texts are kept, so a null body alone does
        // not mean that the text is on disk.
        EXPECT_EQ(textItems[i].body != nullptr, !disk && !c.kept[i].text.empty()) << i;
      }
      EXPECT_EQ(Items(), disk && !c.onDisk.empty() ? c.onDisk : c.kept);
      EXPECT_EQ(HotspotDisabled(textTitle), c.kept.empty()) << "the Text title";
    }
  }
}

TEST_F(TextItemFileTest, ThirtyHeadingsLoadTwentyFour) {
  std::string file;
  for (int i = 1; i <= 30; ++i)
    file += ".Item " + std::to_string(i) + "\nText " + std::to_string(i) + "\n";
  Write("items.txt", file);
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  // A full table is no error: the load returns 0 and the last six headings are left out. The 25th
  // heading still ends item 24, whose text would otherwise run on to the end of the file.
  ASSERT_EQ(textItemCount, 24);
  EXPECT_EQ(Heading(23), "Item 24");
  EXPECT_EQ(ItemText(23), "Text 24\n") << "up to the 25th heading line";
}

TEST_F(TextItemFileTest, LongHeadingLineIsCut) {
  // Longer than the 1023 characters read of a heading line.
  std::string line(3000, 'x');
  // The bar at index 1500 lies past the 1023 characters read. The unread rest of the line must be
  // skipped as well, or it would turn up at the start of the item's text.
  line[1500] = '|';
  Write("items.txt", "." + line + "\nbody\n");
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  ASSERT_EQ(textItemCount, 1);
  EXPECT_EQ(Heading(0), std::string(70, 'x'));
  EXPECT_EQ(Label(0), "") << "the bar lies beyond the characters kept";
  EXPECT_EQ(ItemText(0), "body\n");
}

TEST_F(TextItemFileTest, BinaryInputNeverCrashes) {
  // Fixed seeds make a failure repeatable.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    archive_test::Bytes bytes = archive_test::RandomBytes(20000, seed);
    // Many line starts with dots among them.
    for (size_t i = 0; i + 1 < bytes.size(); i += 97) {
      // A step of 97 over 20000 bytes plants 207 dot lines, far more than the table takes, so the
      // count must be exactly 24 whatever the random bytes hold.
      bytes[i] = '\n';
      bytes[i + 1] = '.';
    }
    archive_test::WriteFile(dir_ / "bin.dat", bytes);
    for (int16_t disk : {0, 1}) {
      textOnDisk = disk;
      ASSERT_EQ(LoadTextFile("bin.dat"), 0);
      EXPECT_EQ(textItemCount, 24);
      // The texts themselves are of no interest; reading each one to its end is the test.
      for (int i = 0; i < textItemCount; ++i) ItemText(i);
    }
  }
}

TEST_F(TextItemFileTest, OutOfMemoryKeepsTheItemsReadSoFar) {
  Write("items.txt", ".One\n" + std::string(100, 'a') + "\n.Two\n" + std::string(100, 'b') + "\n");
  // The file's stream and buffer, two chunks of the first text, then the second's first chunk
  // fails.
  DosFailAllocation(5);
  EXPECT_EQ(LoadTextFile("items.txt"), -1);
  // The forced failure is switched off before the texts are read, since opening a file allocates
  // too.
  DosFailAllocation(0);
  ASSERT_EQ(textItemCount, 2);
  EXPECT_EQ(ItemText(0), std::string(100, 'a') + "\n");
  // The second item is in the table with its heading but without a body, so its text comes from
  // the file. Its length had only reached 1 when loading stopped, hence the single b.
  EXPECT_EQ(textItems[1].body, nullptr);
  EXPECT_EQ(ItemText(1), "b") << "read from the file up to where loading stopped";
}

TEST_F(TextItemFileTest, TextsOnDiskAreReadAgainAtDisplay) {
  Write("items.txt", ".One\nfirst\n.Two\nsecond\n");
  textOnDisk = 1;
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  // The text of Two starts after ".One\n" (5 bytes), "first\n" (6) and ".Two\n" (5), that is at
  // 16, and "second\n" is 7 bytes long.
  EXPECT_EQ(textItems[1].offset, 16);
  EXPECT_EQ(textItems[1].length, 7);
  // The new texts have the same lengths as the old ones, so the stored offsets still fit; the
  // capitals prove that the file was read again.
  Write("items.txt", ".One\nFIRST\n.Two\nSECOND\n");
  EXPECT_EQ(ItemText(0), "FIRST\n");
  EXPECT_EQ(ItemText(1), "SECOND\n");
  std::filesystem::remove(dir_ / "items.txt");
  EXPECT_EQ(ItemText(1), "<closed>");
  EXPECT_EQ(BufferText(), dir_.path() + "\\items.txt: No such file or directory\n");
}

TEST_F(TextItemFileTest, ItemsOfAnArchiveMember) {
  // A member longer than the primary extraction buffer, with an item across the boundary.
  std::string file = ".Start|S\n" + std::string(32690, 's') + "\n.Across\nacross the boundary\n";
  // The first item takes 9 + 32690 + 1 = 32700 bytes, so the text of Across starts at offset 32708
  // and is 20 bytes long. Changing any length before it moves the item off the boundary.
  file += ".End\n" + std::string(5000, 'e') + "\n";
  archive_test::MakeArchive(dir_ / "texts.zoo", {{"big.txt", archive_test::ToBytes(file)}});
  for (int16_t disk : {0, 1}) {
    SCOPED_TRACE(disk ? "-m" : "kept");
    textOnDisk = disk;
    ASSERT_EQ(LoadTextFile("texts\\big.txt"), 0) << BufferText();
    ASSERT_EQ(textItemCount, 3);
    // The path stored names the archive found and the member in parentheses, which is enough to
    // open the text later without a search.
    EXPECT_EQ(std::string(textItems[1].path), dir_.path() + "\\texts.zoo(big.txt)");
    ExtractReset();  // the buffers are overwritten before any display
    EXPECT_EQ(ItemText(1), "across the boundary\n");
    EXPECT_EQ(ItemText(2), std::string(5000, 'e') + "\n");
    EXPECT_EQ(Label(0), "S");
  }
}

// A member path of a search directory of 63 characters is longer than 80: all of it is kept,
// so that a text read from the archive at display opens.
TEST_F(TextItemFileTest, LongMemberPathsAreKeptWhole) {
  std::string tpath = dir_.path() + "/";
  // The subtraction is unsigned, so the scratch path with its slash must not be longer than 63
  // characters. The member path then has 63 + 1 + 9 + 10 = 83.
  tpath += std::string(63 - tpath.size(), 'd');
  std::filesystem::create_directory(tpath);
  archive_test::MakeArchive(tpath + "/texts.zoo",
                            {{"items.tx", archive_test::ToBytes(".A\na\n.B\n")}});
  snprintf(TPATH, kPathListSize, "%s", tpath.c_str());
  for (int16_t disk : {0, 1}) {
    SCOPED_TRACE(disk ? "-m" : "kept");
    textOnDisk = disk;
    ASSERT_EQ(LoadTextFile("texts\\items.tx"), 0) << BufferText();
    ASSERT_EQ(textItemCount, 2);
    EXPECT_EQ(std::string(textItems[1].path), tpath + "\\texts.zoo(items.tx)");
    EXPECT_EQ(ItemText(0), "a\n");
    // The item B has no text, yet opening it must succeed: a failure would give "<closed>" and not
    // an empty string.
    EXPECT_EQ(ItemText(1), "") << BufferText();
  }
}

TEST_F(TextItemFileTest, MemberOfARealArchive) {
  const std::string shared = SharedTestData();
  NEED_FROM_OUTSIDE(std::filesystem::exists(shared + "/zoo210-stored.zoo"),
                    "no " << shared << "/zoo210-stored.zoo (the shared test data is absent)");
  // t.txt holds "42": no heading, so no items.
  Write("items.txt", ".Old\ntext\n");
  // An item is loaded first so that the count of 0 below comes from loadt replacing the table and
  // not from the state at the start.
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  snprintf(TPATH, kPathListSize, "%s", shared.c_str());
  EXPECT_EQ(DoCommand("loadt zoo210-stored\\t.txt"), 0) << BufferText();
  EXPECT_EQ(textItemCount, 0);
  EXPECT_TRUE(HotspotDisabled(textTitle));
}

TEST_F(TextItemFileTest, LoadtAndIndentCommands) {
  Write("items.txt", ".One\nfirst\n");
  ASSERT_EQ(DoCommand("loadt items.txt"), 0);
  ASSERT_EQ(textItemCount, 1);
  ASSERT_FALSE(HotspotDisabled(textTitle));
  // The title changes in two steps: loading sets or clears its disabled state at once, while the
  // greyed flag follows only at the next RefreshMenuBar().
  RefreshMenuBar();
  EXPECT_FALSE(textTitle->flags & kHotspotGreyed);

  // Each of these fails without touching the items or the indent. An empty quoted name is an
  // error, whereas loadt with no name at all, further down, succeeds and clears the items.
  struct Case {
    const char* line;
    int16_t status;
    const char* message;
  } cases[] = {
      {"loadt missing.txt", -1, "missing.txt: No such file or directory\n"},
      {"loadt \"\"", -1, ""},
      {"indent 9", -1, ""},
      {"indent -1", -1, ""},
      {"indent x", -1, ""},
      {"indent", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TextReset();
    EXPECT_EQ(DoCommand(c.line), c.status);
    EXPECT_EQ(BufferText(), c.message);
    EXPECT_EQ(textItemCount, 1) << "the items stay";
    EXPECT_EQ(textIndent, 2) << "the indent stays";
  }
  EXPECT_EQ(DoCommand("indent 0"), 0);
  EXPECT_EQ(textIndent, 0);

  EXPECT_EQ(DoCommand("loadt"), 0);
  EXPECT_EQ(textItemCount, 0);
  EXPECT_TRUE(HotspotDisabled(textTitle));
  EXPECT_FALSE(textTitle->flags & kHotspotGreyed) << "greyed at the next refresh";
  RefreshMenuBar();
  EXPECT_TRUE(textTitle->flags & kHotspotGreyed);
}

TEST_F(TextItemFileTest, TpathComesBeforeApath) {
  Write("a/items.txt", ".From A\n");
  Write("t/items.txt", ".From T\n");
  snprintf(APATH, kPathListSize, "%s", (dir_ / "a").c_str());
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  EXPECT_EQ(Heading(0), "From A");
  // The file in a/ is still there and APATH still names it, so only the order of the search can
  // bring up the other one.
  snprintf(TPATH, kPathListSize, "%s", (dir_ / "t").c_str());
  ASSERT_EQ(LoadTextFile("items.txt"), 0);
  EXPECT_EQ(Heading(0), "From T");
}

}  // namespace
