/*
 * Checks the commands that fill and clear the table of thematic maps, and the two menu titles that
 * follow them. Lines go through Run; the table, its count and the disabled flags of the titles are
 * read back. Titles and file names have fixed widths, so limits on length and count are tested
 * too.
 */
#include "script/thema.h"

#include <gtest/gtest.h>

#include <string>

#include "script/map_fixture.h"
#include "script/mapgroups.h"

namespace {

class ThemaTest : public MapTest {
 protected:
  static std::string Titles() {
    std::string out;
    char title[kThemaTitleLength + 1];
    for (int i = 0; i < themaCount; ++i) {
      if (!out.empty()) out += ",";
      out += ReadFixedName(themaTable[i].title, kThemaTitleLength, title);
    }
    return out;
  }
};

// The rows build on each other. A thema line titled Topographic or Topography enables the topo
// title and takes no table entry, while stat stores the same title like any other.
TEST_F(ThemaTest, Commands) {
  // The fixture leaves this title out of those it disables, so it is done here to make the
  // enabling visible.
  topoMapTitle->flags |= kHotspotDisabled;
  struct Case {
    const char* line;
    int16_t status;
    std::string titles;
    bool statDisabled;
    bool topoDisabled;
  } cases[] = {
      {"thema Rainfall", -1, "", true, true},
      {"thema", -1, "", true, true},
      {"thema Rainfall rain.mac", 0, "Rainfall", false, true},
      {"thema Topographic topo.mac", 0, "Rainfall", false, false},
      {"clearthema", 0, "", true, true},
      {"thema Topography topo.mac", 0, "", true, false},
      {"stat Topographic relief.mac", 0, "Topographic", false, false},
      {"clearstat", 0, "", true, true},
      {"topo", -1, "", true, true},
      {"topo relief.mac", 0, "", true, false},
      {"stat \"Median household income, 1990\" inc.mac", 0, "Median household income, 1990", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.status);
    EXPECT_EQ(Titles(), c.titles);
    EXPECT_EQ(HotspotDisabled(statMapTitle), c.statDisabled);
    EXPECT_EQ(HotspotDisabled(topoMapTitle), c.topoDisabled);
  }
}

TEST_F(ThemaTest, TheTableHoldsTwentyFour) {
  for (int i = 0; i < kThemaEntries; ++i) {
    std::string line = "thema Map" + std::to_string(i) + " m.mac";
    ASSERT_EQ(Run(line.c_str()), 0);
  }
  EXPECT_EQ(Run("thema One more.mac"), -1);
  EXPECT_EQ(Run("thema Topographic topo.mac"), -1) << "full comes first";
  EXPECT_EQ(themaCount, kThemaEntries);
  Run("clearthema");
  // Clearing frees the whole table again, and equal titles each take an entry of their own.
  for (int i = 0; i < kThemaEntries; ++i) ASSERT_EQ(Run("stat Again m.mac"), 0);
}

TEST_F(ThemaTest, LongWordsAreCut) {
  // Both are longer than their fields, which keep 32 and 64 characters.
  std::string title(40, 't'), file(80, 'f');
  ASSERT_EQ(Run(("thema " + title + " " + file).c_str()), 0);
  EXPECT_EQ(Titles(), title.substr(0, 32));
  char name[kThemaFileLength + 1];
  EXPECT_EQ(ReadFixedName(themaTable[0].file, kThemaFileLength, name), file.substr(0, 64));
  EXPECT_EQ(FindThema(title.c_str()), &themaTable[0]) << "found by the first 32 characters";
}

}  // namespace
