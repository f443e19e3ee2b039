/*
 * Drives map groups and map switching the way a script would, by command lines, and compares the
 * resulting globals with expected text. MapGroupsTest covers the list that group lines build and
 * the commands that pick a current group, a world group and a map type. SetMapTest adds small
 * macros on disk and a tree of groups, then moves between maps with SetMap, FlipMap, SwitchGrp and
 * GoWorld. These calls share the current map, its group and type, and a two-deep memory of maps
 * left. Most step tables carry that state from row to row, so their order matters.
 */
#include "script/mapgroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "script/map_fixture.h"
#include "support/text_buffer.h"

namespace {

class MapGroupsTest : public MapTest {
 protected:
  // The names of the group list, "name<parent" where there is a parent and "*" for text groups.
  static std::string Groups() {
    std::string out;
    // One byte more than the name field, so that a name filling the whole field still gets its
    // NUL.
    char name[kGroupNameLength + 1];
    for (MapGroup* g = groupList; g; g = g->next) {
      if (!out.empty()) out += ",";
      out += ReadFixedName(g->name, kGroupNameLength, name);
      // The buffer can be used again here because the group's own name has already been appended
      // to out.
      if (g->parent)
        out += std::string("<") + ReadFixedName(g->parent->name, kGroupNameLength, name);
      if (g->flags & kTextGroup) out += "*";
    }
    return out;
  }
  // A null group reads as "(none)", so tables can expect a cleared pointer like a name. The result
  // is a std::string, which does not depend on the local buffer.
  static std::string Name(const MapGroup* g) {
    char name[kGroupNameLength + 1];
    return g ? ReadFixedName(g->name, kGroupNameLength, name) : "(none)";
  }
};

// One short of the 32 characters a group name keeps: k31 + "xA" and k31 + "xB" differ only in
// character 33, so both are stored as k31 + "x".
const std::string k31(31, 'n');

// The statuses tell the failures apart: -3 for no name, -4 for no file, -5 for a name already in
// the list. A parent is looked up once, when the group is defined: "group C c.mac P" before P
// exists still gives 0, and C stays without a parent.
TEST_F(MapGroupsTest, GroupLinesMakeASortedList) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<int16_t> statuses;
    std::string groups;
  } cases[] = {
      {"sorted by name", {"group B b.mac", "group A a.mac"}, {0, 0}, "A,B"},
      {"byte order: capitals first", {"group b b.mac", "group C c.mac"}, {0, 0}, "C,b"},
      {"a second definition keeps the first", {"group A a.mac", "group A other.mac"}, {0, -5}, "A"},
      {"no name", {"group", "group -t"}, {-3, -3}, ""},
      {"no file", {"group A", "group -t A"}, {-4, -4}, ""},
      {"a text group", {"group -t Story story.txt"}, {0}, "Story*"},
      {"a parent defined before",
       {"group P p.mac", "group C c.mac P extra words"},
       {0, 0},
       "C<P,P"},
      {"a parent defined later is not looked for again",
       {"group C c.mac P", "group P p.mac"},
       {0, 0},
       "C,P"},
      {"names cut to 32 characters collide",
       {"group " + k31 + "xA a.mac", "group " + k31 + "xB b.mac"},
       {0, -5},
       k31 + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty list, or names such as A would collide with those of the case
    // before.
    ResetMapGroups();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(Run(c.lines[i].c_str()), c.statuses[i]) << c.lines[i];
    }
    EXPECT_EQ(Groups(), c.groups);
  }
}

TEST_F(MapGroupsTest, GroupWithoutMemoryIsMinusSix) {
  DosFailAllocation(1);
  EXPECT_EQ(Run("group A a.mac"), -6);
  DosFailAllocation(0);
  // The failed definition must not leave a half-made group in the list.
  EXPECT_EQ(Groups(), "");
}

TEST_F(MapGroupsTest, LookupCommands) {
  ASSERT_EQ(Run("group A a.mac"), 0);
  // The rows run on one state without a reset. "curgroup A" selects A, and the failing "curgroup
  // Z" after it gives -5 and must leave A selected. A bare curgroup or world clears its pointer, a
  // bare region changes nothing, and a bare maptype is an error that keeps the type.
  struct Case {
    const char* line;
    int16_t status;
    std::string cur;
    std::string world;
    int16_t type;
  } cases[] = {
      {"curgroup A", 0, "A", "(none)", -1}, {"curgroup Z", -5, "A", "(none)", -1},
      {"world A", 0, "A", "A", -1},         {"world Z", -5, "A", "A", -1},
      {"region A", 0, "A", "A", -1},        {"region Later", -5, "A", "A", -1},
      {"region", 0, "A", "A", -1},          {"maptype precip", 0, "A", "A", 6},
      {"maptype Precip", -1, "A", "A", 6},  {"maptype", -1, "A", "A", 6},
      {"maptype state", 0, "A", "A", 8},    {"curgroup", 0, "(none)", "A", 8},
      {"world", 0, "(none)", "(none)", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line), c.status);
    EXPECT_EQ(Name(curGroup), c.cur);
    EXPECT_EQ(Name(worldGroup), c.world);
    EXPECT_EQ(mapType, c.type);
  }
}

// The US title is for going back to the world map, so it is enabled while the current group is R
// and disabled once the current group is the world group itself. It is checked after a world line
// both times.
TEST_F(MapGroupsTest, WorldEnablesUSWhenTheMapOnScreenIsElsewhere) {
  ASSERT_EQ(Run("group W w.mac"), 0);
  ASSERT_EQ(Run("group R r.mac W"), 0);
  Run("curgroup R");
  Run("world W");
  EXPECT_FALSE(Disabled(usTitle));
  Run("curgroup W");
  Run("world W");
  EXPECT_TRUE(Disabled(usTitle));
}

// A web of maps: a world, a region below it, a state below that, and thematic maps with no
// group. Every macro is empty unless a step says otherwise.
class SetMapTest : public MapGroupsTest {
 protected:
  void SetUp() override {
    MapGroupsTest::SetUp();
    for (const char* m : {"w.mac", "r.mac", "s.mac", "st1.mac", "st2.mac"}) Write(m, "");
    // Sets a type and a group other than those SetMap would choose for group T, so the test can
    // see whose choice wins.
    Write("typed.mac", "maptype precip\ncurgroup R\n");
    // The palette command rejects this word with -1, which makes the macro fail at its first line.
    Write("bad.mac", "palette bad\n");
    // Parents come before their children, because a group line does not look again for a parent
    // defined later.
    for (const char* line :
         {"group W w.mac", "group R r.mac W", "group S s.mac R", "group T typed.mac", "world W"}) {
      ASSERT_EQ(Run(line), 0) << line;
    }
  }
};

TEST_F(SetMapTest, DefaultsAndFlipMemory) {
  struct Step {
    const char* file;  // null: FlipMap
    const char* group;
    int16_t status;
    int16_t type;
    std::string cur;
    std::string curMap;
    std::string prev;
    std::string prev2;
    bool usDisabled;
    bool flipDisabled;
  } steps[] = {
      {"w.mac", "W", 0, kMapWorld, "W", "w.mac", "", "", true, true},
      {"st1.mac", nullptr, 0, kMapStat, "(none)", "st1.mac", "", "", false, true},
      // Leaving a thematic map records it; leaving a world or region map records nothing.
      {"r.mac", "R", 0, kMapRegion, "R", "r.mac", "st1.mac", "", false, false},
      {"s.mac", "S", 0, kMapCountry, "S", "s.mac", "st1.mac", "", false, false},
      {"st2.mac", nullptr, 0, kMapStat, "(none)", "st2.mac", "s.mac", "st1.mac", false, false},
      // Flip twice comes back.
      {nullptr, nullptr, 0, kMapStat, "S", "s.mac", "st2.mac", "st1.mac", false, false},
      {nullptr, nullptr, 0, kMapStat, "(none)", "st2.mac", "s.mac", "st1.mac", false, false},
      // The macro's own choices win over the defaults.
      {"typed.mac", "T", 0, kMapPrecip, "R", "typed.mac", "st2.mac", "s.mac", false, false},
      // A failing macro: no defaults, memory unchanged, but the failed map is the current one.
      {"bad.mac", "S", -1, kMapPrecip, "R", "bad.mac", "st2.mac", "s.mac", false, false},
      {"w.mac", "W", 0, kMapWorld, "W", "w.mac", "bad.mac", "st2.mac", true, false},
  };
  // Each step starts from what the one before left. In the last, leaving the failed bad.mac, with
  // the type still kMapPrecip, records it, moves st2.mac down and drops s.mac.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.file ? s.file : "Flip");
    int16_t status = s.file ? SetMap(s.file, s.group ? FindGroup(s.group) : nullptr) : FlipMap();
    EXPECT_EQ(status, s.status);
    EXPECT_EQ(mapType, s.type);
    EXPECT_EQ(Name(curGroup), s.cur);
    EXPECT_STREQ(curMapName, s.curMap.c_str());
    EXPECT_STREQ(prevMapName, s.prev.c_str());
    EXPECT_STREQ(prevMapName2, s.prev2.c_str());
    EXPECT_EQ(Disabled(usTitle), s.usDisabled);
    EXPECT_EQ(Disabled(flipTitle), s.flipDisabled);
  }
}

TEST_F(SetMapTest, FlipFromTheLastMapLeftGoesOneFurther) {
  // Choosing the thematic map just left again leaves it as both current and last: Flip then
  // takes the one before.
  SetMap("s.mac", FindGroup("S"));
  SetMap("st1.mac", nullptr);
  // Leaving st1.mac for itself records it and pushes s.mac down to prevMapName2.
  SetMap("st1.mac", nullptr);
  ASSERT_STREQ(prevMapName, "st1.mac");
  ASSERT_STREQ(prevMapName2, "s.mac");
  EXPECT_EQ(FlipMap(), 0);
  EXPECT_STREQ(curMapName, "s.mac");
  // FlipMap is given no group, so the group has to come back together with the macro name.
  EXPECT_EQ(Name(curGroup), "S");
  EXPECT_STREQ(prevMapName, "st1.mac");
}

TEST_F(SetMapTest, WithoutAWorldAGroupWithoutParentIsARegion) {
  // SetUp made W the world; with it in place this test would not reach the case without one.
  Run("world");
  // Shares s.mac with group S: group names must differ, macro files need not.
  Run("group Lone s.mac");
  EXPECT_EQ(SetMap("s.mac", FindGroup("Lone")), 0);
  EXPECT_EQ(mapType, kMapRegion);
  EXPECT_TRUE(Disabled(usTitle));
}

TEST_F(SetMapTest, FailuresShowTheirWindows) {
  Write("flipbad.mac", "palette bad\n");
  SetMap("flipbad.mac", nullptr);  // fails: not a map left behind yet
  SetMap("st1.mac", nullptr);
  SetMap("r.mac", FindGroup("R"));
  ASSERT_STREQ(prevMapName, "st1.mac");
  // Rewritten only after it has run once, so that it is a remembered map whose macro fails when
  // Flip goes back to it.
  Write("st1.mac", "palette bad\n");

  Rect r;
  SetRect(&r, 0, 0, 10, 10);
  Hotspot* s = NewHotspot("S", nullptr, &r);
  Write("s.mac", "palette bad\n");
  EXPECT_EQ(SwitchGrp(s, 1), -1);
  // SetMap's window stays: a second one would have reset its messages away.
  ASSERT_NE(textWindow, nullptr);
  EXPECT_NE(BufferText().find("line 1: terminated"), std::string::npos) << BufferText();

  EXPECT_EQ(FlipMap(), -1);
  EXPECT_NE(textWindow, nullptr);
  EXPECT_STREQ(prevMapName, "st1.mac") << "a failed Flip keeps its memory";
}

TEST_F(SetMapTest, AGroupWhoseMacroIsMissing) {
  // The group line does not check that the file exists; that shows only when the map is switched
  // to.
  Run("group Gone gone.mac");
  Rect r;
  SetRect(&r, 0, 0, 10, 10);
  Hotspot* gone = NewHotspot("Gone", nullptr, &r);
  SetMap("w.mac", FindGroup("W"));
  // Not found along the path: -1 and no message, so no window; the failed map is current.
  EXPECT_EQ(SwitchGrp(gone, 1), -1);
  EXPECT_EQ(textWindow, nullptr);
  EXPECT_STREQ(curMapName, "gone.mac");
  // A failed switch changes the map name but not the group, so the two disagree here.
  EXPECT_EQ(Name(curGroup), "W");
}

TEST_F(SetMapTest, SwitchGrpFollowsTheHotspotsName) {
  // A region map would get kMapRegion by default; kMapTopo below shows that the macro really ran.
  Write("r.mac", "maptype topo\n");
  Rect r;
  SetRect(&r, 0, 0, 10, 10);
  Hotspot* nowhere = NewHotspot("Nowhere", nullptr, &r);
  // A hotspot whose name matches no group is not an error: the status is 0 and no map is loaded.
  EXPECT_EQ(SwitchGrp(nowhere, 1), 0);
  EXPECT_STREQ(curMapName, "");
  Hotspot* region = NewHotspot("R", nullptr, &r);
  EXPECT_EQ(SwitchGrp(region, 1), 0);
  EXPECT_STREQ(curMapName, "r.mac");
  EXPECT_EQ(mapType, kMapTopo);
  // A text group runs no macro.
  Run("group -t Story story.txt");
  Hotspot* story = NewHotspot("Story", nullptr, &r);
  EXPECT_EQ(SwitchGrp(story, 1), 0);
  EXPECT_STREQ(curMapName, "r.mac");
}

TEST_F(SetMapTest, GoWorld) {
  SetMap("st1.mac", nullptr);
  EXPECT_EQ(GoWorld(), 0);
  EXPECT_STREQ(curMapName, "w.mac");
  EXPECT_EQ(mapType, kMapWorld);
  Run("world");
  SetMap("st1.mac", nullptr);
  // The status is 0 with or without a world group, so the map name has to tell the two cases
  // apart.
  EXPECT_EQ(GoWorld(), 0);
  EXPECT_STREQ(curMapName, "st1.mac") << "no world group: nothing happens";
}

}  // namespace
