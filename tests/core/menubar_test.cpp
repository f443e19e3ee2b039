/*
 * Works the menu bar as a user would, with pointer moves, clicks and hot keys, and checks which
 * pull-down is open, how the titles look and which map a list row leads to. The fixture defines
 * two thematic maps, draws the bar and keeps a copy of the screen with nothing entered. Later
 * copies are compared with it, so leftover pixels from a pull-down or an inverted title are found.
 * Steps within a test build on each other, since what a move does depends on where the pointer was
 * and which list was open.
 */
#include "core/menubar.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/map_fixture.h"
#include "script/mapgroups.h"
#include "support/title_backend.h"

namespace {

class MenuBarTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    Run("thema Rainfall rain.mac");
    Run("thema \"Median income\" income.mac");
    // The thema commands change what StatMap offers, so the bar is redrawn before the reference
    // copy is taken.
    RefreshMenuBar();
    idle_ = ScreenCopy();
  }

  // The pointer device reports a point; one pass follows it (a second one when it clicks).
  void MoveTo(int x, int y) {
    Report(x, y);
    Pass();
  }
  // Moves first so that the target is entered before the press, and reports the release so that
  // the next Click counts as a new press.
  void Click(int x, int y) {
    MoveTo(x, y);
    Report(x, y, 1);
    Pass();
    Report(x, y, 0);
    Pass();
  }
  void Key(uint16_t key) {
    PushKey(key);
    Pass();
    Pass();  // the pass after a key enters what the pointer jumped onto
  }
  static Point Centre(const Hotspot* h) {
    return {static_cast<int16_t>((h->rect.left + h->rect.right) / 2),
            static_cast<int16_t>((h->rect.top + h->rect.bottom) / 2)};
  }
  // Row j of the open pull-down.
  static Point Row(const Hotspot* title, int j) {
    // Rows are 14 high and the first starts at 15; the 7 aims at the middle. Row 0 gives y 22, row
    // 3 gives 64.
    return {static_cast<int16_t>(title->rect.left + 20), static_cast<int16_t>(15 + 14 * j + 7)};
  }
  static Hotspot* Title(const char* name) {
    for (Hotspot* h = globalHotspots; h; h = h->next) {
      // The length limit lets a name fill its whole field without a closing zero.
      if (strncmp(h->name, name, kHotspotNameLength) == 0) return h;
    }
    return nullptr;
  }
  static std::string Owner() {
    if (!pullWindow) return "(closed)";
    // One longer than the name field, to leave room for the closing zero.
    char name[kHotspotNameLength + 1];
    return HotspotName(pullOwner, name);
  }

  std::vector<uint8_t> idle_;  // the screen with nothing entered
};

TEST_F(MenuBarTest, PullDownRules) {
  Point stat = Centre(statMapTitle), topo = Centre(topoMapTitle);
  struct Step {
    const char* name;
    Point at;
    std::string owner;
  } steps[] = {
      {"onto StatMap", stat, "_StatMap"},
      {"straight onto TopoMap", topo, "_TopoMap"},
      {"down into the region list", Row(topoMapTitle, 3), "_TopoMap"},
      {"back up onto its title", topo, "_TopoMap"},
      {"onto the map", {400, 250}, "(closed)"},
      {"onto StatMap again", stat, "_StatMap"},
      {"into its list", Row(statMapTitle, 1), "_StatMap"},
      {"from the list onto another title", topo, "_TopoMap"},
      {"from the list out onto the map", {topo.x, 200}, "(closed)"},
  };
  // The steps run in order without a reset. A list stays open while the pointer is in it or on its
  // title, another title replaces it, and the map closes it. The last point, y 200, is below the
  // region list, which ends at 14 + 122 = 136.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    MoveTo(s.at.x, s.at.y);
    EXPECT_EQ(Owner(), s.owner);
  }
  EXPECT_TRUE(ScreenCopy() == idle_) << "every title and the map look as before";
}

TEST_F(MenuBarTest, RegionListGeometry) {
  Point topo = Centre(topoMapTitle);
  MoveTo(topo.x, topo.y);
  ASSERT_NE(pullWindow, nullptr);
  EXPECT_EQ(pullWindow->frame.left, topoMapTitle->rect.left);
  EXPECT_EQ(pullWindow->frame.top, 14);
  // Eight rows of 14 and 10 more for the frame's edges make 122.
  EXPECT_EQ(RectHeight(pullWindow->frame), 8 * 14 + 10);
  int rows = 0;
  for (Hotspot* h = pullWindow->hotspots; h; h = h->next) ++rows;
  EXPECT_EQ(rows, 8);
}

TEST_F(MenuBarTest, EmptyStatListOnlyInverts) {
  Run("clearthema");
  // Cleared by hand so that the pointer can enter a title whose list is empty.
  statMapTitle->flags &= ~kHotspotDisabled;
  RefreshMenuBar();
  // A fresh copy, because idle_ was taken while the list still had entries.
  std::vector<uint8_t> before = ScreenCopy();
  Point stat = Centre(statMapTitle);
  MoveTo(stat.x, stat.y);
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_FALSE(ScreenCopy() == before);
  MoveTo(400, 250);
  EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(MenuBarTest, DisabledTitles) {
  // Flip starts disabled: nothing enters it, its hot key does nothing.
  Point flip = Centre(flipTitle);
  MoveTo(flip.x, flip.y);
  EXPECT_EQ(curHotspot, nullptr);
  MoveTo(400, 250);
  Key('f');
  // The F key found no enabled title, so the pointer did not jump.
  EXPECT_EQ(pointerX, 400);

  // A title disabled under the pointer stays inverted until the pointer leaves, then greys.
  Hotspot* print = Title("_Print");
  Point at = Centre(print);
  MoveTo(at.x, at.y);
  print->flags |= kHotspotDisabled;
  RefreshMenuBar();
  EXPECT_FALSE(print->flags & kHotspotGreyed);
  // No RefreshMenuBar follows this move: leaving the title is what greys it.
  MoveTo(400, 250);
  EXPECT_TRUE(print->flags & kHotspotGreyed);
  std::vector<uint8_t> greyed = ScreenCopy();
  print->flags &= ~kHotspotDisabled;
  RefreshMenuBar();
  EXPECT_TRUE(ScreenCopy() == idle_) << "ungreying draws the normal look";
  print->flags |= kHotspotDisabled;
  RefreshMenuBar();
  EXPECT_TRUE(ScreenCopy() == greyed);
}

TEST_F(MenuBarTest, HotKeys) {
  Hotspot* text = Title("_Text");
  // With Text disabled, T finds only TopoMap.
  Key('t');
  EXPECT_EQ(Owner(), "_TopoMap");
  // TopoMap is the current title and the sole match, so the search comes round to it again.
  Key('t');
  EXPECT_EQ(Owner(), "_TopoMap");
  MoveTo(400, 250);

  text->flags &= ~kHotspotDisabled;
  RefreshMenuBar();
  struct Step {
    uint16_t key;
    const Hotspot* title;
  } steps[] = {
      {'t', text}, {'T', topoMapTitle}, {'t', text}, {'s', statMapTitle}, {'q', Title("_Quit")}};
  // A repeated T goes on from the title entered in the step before, which is why the order of the
  // steps matters. The last one leaves Quit current for the Enter below.
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<char>(s.key));
    Key(s.key);
    EXPECT_EQ(curHotspot, s.title);
    EXPECT_EQ(pointerX, s.title->rect.left + 12);
    EXPECT_EQ(pointerY, 7);
  }
  PushKey(kKeyEnter);
  Pass();
  EXPECT_FALSE(runFlag) << "Enter on Quit ends the program";
}

TEST_F(MenuBarTest, ListRowsLeadToMaps) {
  Write("nw.mac", "maptype region\n");
  // Empty on purpose: choosing it from StatMap must make the map a thematic one with no maptype
  // line. income.mac has such a line, and that one decides.
  Write("rain.mac", "");
  Write("income.mac", "maptype country\n");
  Run("group \"Northwestern U.S.\" nw.mac");
  // The file second.mac is not written; row 2 below stands for this entry and still has to run
  // income.mac.
  Run("thema \"Median income\" second.mac");  // the first of a title is the one run
  TitleBackend titles;
  SetBackend(&titles);

  Point topo = Centre(topoMapTitle);
  MoveTo(topo.x, topo.y);
  Point row = Row(topoMapTitle, 1);
  Click(row.x, row.y);
  EXPECT_STREQ(curMapName, "nw.mac");
  EXPECT_EQ(mapType, kMapRegion);
  EXPECT_EQ(pullWindow, nullptr);
  EXPECT_EQ(titles.shown, "Northwestern U.S.");

  Point stat = Centre(statMapTitle);
  MoveTo(stat.x, stat.y);
  ASSERT_EQ(Owner(), "_StatMap");
  int rows = 0;
  for (Hotspot* h = pullWindow->hotspots; h; h = h->next) ++rows;
  EXPECT_EQ(rows, 3) << "entries of the same title are all listed";
  row = Row(statMapTitle, 0);
  Click(row.x, row.y);
  EXPECT_STREQ(curMapName, "rain.mac");
  EXPECT_EQ(mapType, kMapStat);
  EXPECT_EQ(titles.shown, "Rainfall") << "a thematic map is named by its title";
  // The click on a row closed the list, so the title must be entered again before another row can
  // be chosen.
  MoveTo(stat.x, stat.y);
  row = Row(statMapTitle, 2);
  Click(row.x, row.y);
  EXPECT_STREQ(curMapName, "income.mac");
  EXPECT_EQ(mapType, kMapCountry);
  EXPECT_FALSE(HotspotDisabled(flipTitle)) << "a thematic map was left";
  EXPECT_EQ(titles.shown, "Median income");
  Point flip = Centre(flipTitle);
  // Flip goes back to the map shown before this one, rain.mac.
  Click(flip.x, flip.y);
  EXPECT_STREQ(curMapName, "rain.mac");
  EXPECT_EQ(titles.shown, "Rainfall") << "Flip back to a thematic map names it again";
  SetBackend(nullptr);
}

}  // namespace
