#include "text/index_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_fixture.h"
#include "core/startup.h"
#include "script/command.h"
#include "script/mapgroups.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "support/sweep.h"
#include "support/text_buffer.h"
#include "text/text_fixture.h"
#include "text/textwindow.h"
#include "ui/dialog_fixture.h"

namespace {

using archive_test::ToBytes;

// The text window's fixture with APATH on a scratch directory for index files. The Index title
// spans 96..143 of the menu bar, so the index window's top-left is 96,13.
class IndexTest : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    archive_test::EnsureWorkBuffers();
    snprintf(APATH, sizeof APATH, "%s", dir_.path().c_str());
  }

  void WriteIndex(const std::string& name, const std::string& text) {
    archive_test::WriteFile(dir_ / name, ToBytes(text));
  }

  static void Open(bool layoutB) {
    indexTableSel = layoutB ? 1 : 0;
    ClosePullDown();
    IndexPullDown(indexTitle);
  }
  static void Type(const std::string& keys) {
    for (char c : keys) IndexKey(static_cast<unsigned char>(c));
  }
  // The label of the cell under the pointer target, or "" when the target is on none.
  static std::string CellAtPointer() {
    Point pt{pointerX, pointerY};
    Hotspot* h = pullWindow ? HitHotspot(pullWindow->hotspots, &pt) : nullptr;
    char name[kHotspotNameLength + 1];
    return h ? HotspotName(h, name) : "";
  }
  static std::string Field(int extra) { return ReadBack(104, 59, 6 + typedName.length + extra); }

  // Each line of the buffer with its tag.
  static std::vector<std::pair<std::string, std::string>> TaggedLines() {
    std::vector<std::pair<std::string, std::string>> out;
    char text[kTextLineWidth + 1];
    for (TextLine* l = textBuffer.head; l; l = l->next) {
      out.emplace_back(TextLineString(l, text), std::string(l->tag, strnlen(l->tag, kTagLength)));
    }
    return out;
  }

  archive_test::TempDir dir_;
};

TEST_F(IndexTest, LayoutsAAndB) {
  struct Case {
    const char* name;
    bool layoutB;
    int width;
    std::string cells;  // the first five in creation order
    Rect lastCell;
  };
  const Case cases[] = {
      {"A: 13 columns", false, 226, "A N B O C", {296, 28, 311, 41}},
      {"B: 16 columns", true, 274, "A Mc An N B", {344, 28, 359, 41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.layoutB);
    ASSERT_NE(pullWindow, nullptr);
    EXPECT_EQ(pullOwner, indexTitle);
    EXPECT_STREQ(pullWindow->name, "Pull");
    const Rect& f = pullWindow->frame;
    EXPECT_EQ((std::vector<int>{f.left, f.top, RectWidth(f), RectHeight(f)}),
              (std::vector<int>{96, 13, c.width, 62}));
    std::string cells;
    Hotspot* last = nullptr;
    int n = 0;
    char name[kHotspotNameLength + 1];
    for (Hotspot* h = pullWindow->hotspots; h; h = h->next, ++n) {
      if (n < 5) cells += std::string(n ? " " : "") + HotspotName(h, name);
      EXPECT_EQ(h->click, IndexCellClick);
      last = h;
    }
    EXPECT_EQ(cells, c.cells);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(HotspotName(last, name), "Z");
    EXPECT_EQ(
        (std::vector<int>{last->rect.left, last->rect.top, last->rect.right, last->rect.bottom}),
        (std::vector<int>{c.lastCell.left, c.lastCell.top, c.lastCell.right, c.lastCell.bottom}));
    EXPECT_EQ(Field(1), "Name: _");
  }

  Type("Se");
  std::filesystem::path shot = std::filesystem::temp_directory_path() / "atlas16-index-b.png";
  std::string error;
  ASSERT_TRUE(WriteScreenshot(shot.string(), &error)) << error;
  ExpectMatchesGolden(shot, "text", "index-layout-b");
  std::filesystem::remove(shot);
}

TEST_F(IndexTest, TypingPicksTheCell) {
  struct Case {
    const char* name;
    bool layoutB;
    std::string keys;
    std::string cell;  // "" = the pointer was not moved
    std::string typed;
  };
  const Case cases[] = {
      {"S in A", false, "S", "S", "S"},
      {"Se in B", true, "Se", "Se", "Se"},
      {"Se in A is S", false, "Se", "S", "Se"},
      {"Mc in B", true, "Mc", "Mc", "Mc"},
      {"Ma in B is M, the greatest label not above MA", true, "Ma", "M", "Ma"},
      {"Z in A", false, "Z", "Z", "Z"},
      {"lower case", true, "ti", "Ti", "ti"},
      {"a digit first is ignored", false, "7", "", ""},
      {"a space first is ignored", false, " ", "", ""},
      {"after a letter digits and spaces count", false, "S7 x", "S", "S7 x"},
      {"17 characters keep 16", false, "Abcdefghijklmnopq", "A", "Abcdefghijklmnop"},
      {"Backspace with nothing typed", false, "\b", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.layoutB);
    pointerX = 600;
    pointerY = 300;
    Type(c.keys);
    EXPECT_EQ(std::string(typedName.text, typedName.length), c.typed);
    if (c.cell.empty()) {
      EXPECT_EQ(pointerX, 600);
    } else {
      EXPECT_EQ(CellAtPointer(), c.cell);
    }
    EXPECT_EQ(Field(1), "Name: " + c.typed + "_");
  }
}

TEST_F(IndexTest, OnlyTheFirstTwoCharactersMoveThePointer) {
  Open(true);
  Type("B");
  EXPECT_EQ(CellAtPointer(), "B");
  Type("i");
  EXPECT_EQ(CellAtPointer(), "Bi");
  pointerX = 600;
  Type("x");
  EXPECT_EQ(pointerX, 600);
}

TEST_F(IndexTest, BackspaceErasesTheLastCharacter) {
  Open(false);
  Type("Ab\b");
  EXPECT_EQ(std::string(typedName.text, typedName.length), "A");
  EXPECT_EQ(Field(2), "Name: A_ ");
  Type("c");
  EXPECT_EQ(Field(1), "Name: Ac_");
}

TEST_F(IndexTest, ReadIndexFileLines) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::pair<std::string, std::string>> lines;  // text, tag
  };
  const std::string pad = std::string(24, ' ');  // "Albany" padded to 30
  const std::string name35(35, 'N');
  const std::string long300 = "Name " + std::string(295, 'x');
  // " Name" + 26 spaces + " " + 250 x + " " is cut to 254 characters and its line end, then
  // wrapped by the buffer at 70 with continuations indented 8.
  const std::string shown = " Name" + std::string(26, ' ') + " " + std::string(221, 'x') + " ";
  std::vector<std::pair<std::string, std::string>> longLines;
  longLines.emplace_back(shown.substr(0, 70), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
  for (size_t at = 70; at < shown.size(); at += 62) {
    longLines.emplace_back(std::string(8, ' ') + shown.substr(at, 62), longLines[0].second);
  }
  const Case cases[] = {
      {"a quoted second word leads to its group",
       "Albany \"New York\"\n",
       {{" Albany" + pad + " New York ", "New York"}}},
      {"a third word names the group",
       "Albany \"New York\" NY\n",
       {{" Albany" + pad + " New York ", "NY"}}},
      {"words after the third are ignored",
       "Albany 'New York' NY extra words\n",
       {{" Albany" + pad + " New York ", "NY"}}},
      {"a 35-character name is shown whole",
       name35 + " Ohio\n",
       {{" " + name35 + " Ohio ", "Ohio"}}},
      {"one-word and empty lines are skipped",
       "Alone\n\n   \nAlbany Ohio\nLast",
       {{" Albany" + pad + " Ohio ", "Ohio"}}},
      {"a quote left open ends with the line",
       "Albany \"New York\nBoston MA\n",
       {{" Albany" + pad + " New York ", "New York"}, {" Boston" + pad + " MA ", "MA"}}},
      {"CR LF line ends",
       "Albany Ohio\r\nBoston MA\r\n",
       {{" Albany" + pad + " Ohio ", "Ohio"}, {" Boston" + pad + " MA ", "MA"}}},
      {"a 300-character line: cut to fit, its rest a one-word line", long300 + "\n", longLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    WriteIndex("T.idx", c.file);
    EXPECT_EQ(ReadIndexFile("T.idx"), 0);
    EXPECT_EQ(TaggedLines(), c.lines);
    EXPECT_EQ(CurrentCursorStyle(), kCursorBusy);
  }
}

TEST_F(IndexTest, MissingIndexFileShowsNothing) {
  EXPECT_EQ(ReadIndexFile("Q.idx"), -1);
  EXPECT_EQ(textBuffer.head, nullptr);

  Open(false);
  Type("Quincy");
  Hotspot* q = pullWindow->hotspots;
  while (q && q->name[0] != 'Q') q = q->next;
  ASSERT_NE(q, nullptr);
  IndexCellClick(q, 4);
  EXPECT_EQ(pullWindow, nullptr) << "the index window closes";
  EXPECT_EQ(textWindow, nullptr);
}

// Typing a name, Enter on the cell it points at, the index shown at the best match, and Enter
// on that entry: the map of the entry's group is shown.
TEST_F(IndexTest, EndToEndFromTypedNameToTheEntrysGroup) {
  WriteIndex("A.idx",
             "Aberdeen 'South Dakota' SD\n"
             "Akron Ohio\n"
             "Albany 'New York' NY\n"
             "Albuquerque 'New Mexico' NM\n"
             "Allentown Pennsylvania\n");
  WriteIndex("ny.mac", "# the map of New York\n");
  ASSERT_EQ(DoCommand("group NY ny.mac"), 0);
  RunScript("move 110 7\ntype Alba\nkey Enter\nwait 1\n");
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(pullWindow, nullptr);
  char name[kHotspotNameLength + 1];
  ASSERT_NE(curHotspot, nullptr) << "the pointer rests on the best match";
  EXPECT_STREQ(HotspotName(curHotspot, name), "NY");
  EXPECT_EQ(curHotspot->click, SwitchGrp);
  EXPECT_EQ(typedName.length, 0) << "reset with the text";
  EXPECT_STREQ(typedName.text, "Alba");

  PushKey(kKeyEnter);
  Pass();
  EXPECT_EQ(curGroup, FindGroup("NY")) << BufferText();
  EXPECT_STREQ(curMapName, "ny.mac");
}

TEST_F(IndexTest, TheTitleSearchesTheWholeIndex) {
  WriteIndex("_INDEX.idx", "Akron Ohio\nBoston Massachusetts MA\nCanton Ohio\n");
  RunScript("move 110 7\nclick 110 7\n");
  EXPECT_EQ(textWindow, nullptr) << "nothing typed: nothing to search";

  // Typing moved the pointer to the cell B; Enter on the title clicks it.
  RunScript("move 110 7\ntype Bos\nmove 110 7\nkey Enter\nwait 1\n");
  ASSERT_NE(textWindow, nullptr);
  EXPECT_EQ(pullWindow, nullptr);
  char name[kHotspotNameLength + 1];
  ASSERT_NE(curHotspot, nullptr);
  EXPECT_STREQ(HotspotName(curHotspot, name), "MA");
}

// The pointer goes onto the best match only when it is moved before the mouse reports again:
// after Enter, or a click whose button is still down when the index is shown. A quick click's
// release reports where the mouse is, so the pointer stays under the user's hand.
TEST_F(IndexTest, PointerAfterACellClick) {
  WriteIndex("B.idx", "Bangor Maine ME\nBoise Idaho ID\nBoston Massachusetts MA\n");
  struct Case {
    const char* name;
    std::string script;
    bool onTheMatch;
  };
  // The cell B of layout A is 112..127 x 14..27.
  const Case cases[] = {
      {"click, nothing typed", "move 110 7\nmove 120 20\nclick 120 20\nwait 1\n", false},
      {"quick click", "move 110 7\ntype Bos\nmove 120 20\nclick 120 20\nwait 1\n", false},
      {"held click", "move 110 7\ntype Bos\nmove 120 20\npress\nwait 5\nrelease\nwait 1\n", true},
      {"Enter", "move 110 7\ntype Bos\nmove 120 20\nkey Enter\nwait 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    RunScript(c.script);
    ASSERT_NE(textWindow, nullptr);
    EXPECT_EQ(CursorX(), pointerX);
    EXPECT_EQ(CursorY(), pointerY);
    if (c.onTheMatch) {
      char name[kHotspotNameLength + 1];
      ASSERT_NE(curHotspot, nullptr);
      EXPECT_STREQ(HotspotName(curHotspot, name), "MA");
    } else {
      EXPECT_EQ(pointerX, 120);
      EXPECT_EQ(pointerY, 20);
    }
  }
}

// A damaged index searched from the Index title: each reading ends in status 0, and typing a
// name and Enter either shows the index with the pointer on an entry of it or shows nothing.
TEST_F(IndexTest, SweepOfADamagedIndex) {
  const std::string file =
      "Aberdeen 'South Dakota' SD\nAkron Ohio\nAlbany 'New York' NY\n"
      "Albuquerque \"New Mexico\" NM extra\nAllentown Pennsylvania\n";
  int found = 0;
  auto search = [&](const sweep::Bytes& bytes, const std::string&) {
    archive_test::WriteFile(dir_ / "A.idx", bytes);
    TextReset();
    ASSERT_EQ(ReadIndexFile("A.idx"), 0);
    TextReset();
    RunScript("move 110 7\ntype Alba\nkey Enter\nwait 1\n");
    EXPECT_EQ(pullWindow, nullptr);
    if (textWindow && curHotspot) {
      ++found;
      EXPECT_EQ(curHotspot->window, textWindow);
      EXPECT_EQ(curHotspot->click, SwitchGrp);
    }
    CloseTextWindow();
  };
  sweep::Bytes bytes(file.begin(), file.end());
  sweep::Truncations(bytes, search);
  sweep::Damage(bytes, search, 300);
  EXPECT_GT(found, 0) << "no search found an entry";
}

}  // namespace
