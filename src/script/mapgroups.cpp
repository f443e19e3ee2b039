#include "script/mapgroups.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <set>

#include "platform/backend.h"
#include "platform/dos/errors.h"
#include "script/command.h"
#include "script/thema.h"
#include "state/fixed_name.h"
#include "state/textbuf.h"
#include "text/failure_window.h"
#include "text/showfile.h"
#include "text/textwindow.h"
#include "ui/current.h"
#include "ui/menu.h"

MapGroup* groupList = nullptr;
MapGroup* curGroup = nullptr;
MapGroup* worldGroup = nullptr;
int16_t mapType = -1;
bool curGroupSet = false;
bool mapTypeSet = false;
char curMapName[kMapNameLength + 1] = "";
char prevMapName[kMapNameLength + 1] = "";
char prevMapName2[kMapNameLength + 1] = "";
MapGroup* prevGroup = nullptr;
MapGroup* prevGroup2 = nullptr;

namespace {

struct MapTypeWord {
  const char* word;
  int16_t value;
};

constexpr MapTypeWord kMapTypes[] = {
    {"world", kMapWorld},     {"region", kMapRegion}, {"stat", kMapStat}, {"topo", kMapTopo},
    {"country", kMapCountry}, {"precip", kMapPrecip}, {"temp", kMapTemp}, {"state", kMapState},
};

// Orders groups and names as the group list does: the first 32 bytes, NUL-padded.
struct NameOrder {
  using is_transparent = void;
  static const char* Key(const MapGroup* g) { return g->name; }
  static const char* Key(const char* name) { return name; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return strncmp(Key(a), Key(b), kGroupNameLength) < 0;
  }
};

// Every group of groupList, for lookups and inserts that do not walk the list.
std::set<MapGroup*, NameOrder> groupIndex;

// Looks up the optional name word: true with *out the group (none without a word), false when
// the word names no group.
bool OptionalGroup(const char* word, MapGroup** out) {
  *out = word ? FindGroup(word) : nullptr;
  return !word || *out;
}

// The window names the map shown: its group, or for a thematic map (which has none) its title,
// also when Flip comes back to it.
void NameShownMap() {
  if (curGroup) {
    SetWindowTitle(curGroup->name, sizeof curGroup->name);
    return;
  }
  const ThemaEntry* thema = curMapName[0] ? FindThemaOfFile(curMapName) : nullptr;
  SetWindowTitle(thema ? thema->title : nullptr, kThemaTitleLength);
}

// The U.S. title leads somewhere else than the map on screen; the window names that map.
void CurGroupChanged() {
  EnableTitle(usTitle, worldGroup && curGroup != worldGroup);
  RefreshMenuBar();
  NameShownMap();
}

// The line "macro file" for a map file, and the map's name: both keep 64 characters of it.
void MacroLine(const char* file, char* line, size_t lineSize, char* name) {
  snprintf(name, kMapNameLength + 1, "%s", file);
  // Callers give line kMapNameLength + 8 = 72 bytes: "macro " takes 6, the name at most 64 and the
  // NUL 1, 71 in all.
  snprintf(line, lineSize, "macro %s", name);
}

// The type of a map whose macro did not say.
int16_t DefaultMapType() {
  // Must be tested first: with neither a current nor a world group both pointers are null, and the
  // next test would answer kMapWorld.
  if (!curGroup) return kMapStat;
  if (curGroup == worldGroup) return kMapWorld;
  // Without a world group, a group without a parent is a region.
  if (curGroup->parent == worldGroup) return kMapRegion;
  return kMapCountry;
}

}  // namespace

MapGroup* FindGroup(const char* name) {
  auto found = groupIndex.find(name);
  return found == groupIndex.end() ? nullptr : *found;
}

int16_t GroupCommand(char** args) {
  char** a = args + 1;
  bool text = a[0] && strcmp(a[0], "-t") == 0;
  if (text) ++a;
  if (!a[0]) return -3;
  if (!a[1]) return -4;
  char name[kGroupNameLength];
  StoreFixedName(name, a[0], kGroupNameLength);
  auto at = groupIndex.lower_bound(static_cast<const char*>(name));
  if (at != groupIndex.end() && strncmp((*at)->name, name, kGroupNameLength) == 0) return -5;

  auto* g = static_cast<MapGroup*>(DosAlloc(sizeof(MapGroup)));
  if (!g) return -6;
  memset(g, 0, sizeof *g);
  memcpy(g->name, name, kGroupNameLength);
  StoreFixedName(g->file, a[1], kGroupFileLength);
  g->flags = text ? kTextGroup : 0;
  // The group before it in the index is the one before it in the list.
  MapGroup** link = at == groupIndex.begin() ? &groupList : &(*std::prev(at))->next;
  groupIndex.insert(at, g);
  g->next = *link;
  *link = g;
  // A parent defined later is not looked for again.
  if (a[2]) g->parent = FindGroup(a[2]);
  return 0;
}

int16_t CurgroupCommand(char** args) {
  MapGroup* g;
  if (!OptionalGroup(args[1], &g)) return -5;
  curGroup = g;
  // Set for a cleared group too: a bare curgroup in a map's macro makes SetMap leave curGroup
  // null.
  curGroupSet = true;
  RefreshMenuBar();
  return 0;
}

int16_t WorldCommand(char** args) {
  MapGroup* g;
  if (!OptionalGroup(args[1], &g)) return -5;
  worldGroup = g;
  CurGroupChanged();
  return 0;
}

int16_t RegionCommand(char** args) {
  MapGroup* g;
  return OptionalGroup(args[1], &g) ? 0 : -5;
}

int16_t MaptypeCommand(char** args) {
  if (!args[1]) return -1;
  for (const MapTypeWord& t : kMapTypes) {
    if (strcmp(args[1], t.word) == 0) {
      mapType = t.value;
      mapTypeSet = true;
      return 0;
    }
  }
  return -1;
}

int16_t SwitchGrp(Hotspot* h, int16_t) {
  MapGroup* g = FindGroup(h->name);  // h may be freed below, with its pull-down
  if (!g) return 0;
  LeaveCurrent();
  ClosePullDown();
  TextReset();
  char name[kGroupNameLength + 1];
  char file[kGroupFileLength + 1];
  ReadFixedName(g->name, kGroupNameLength, name);
  ReadFixedName(g->file, kGroupFileLength, file);
  if (g->flags & kTextGroup) {
    TextFileShow(file, name);
    return 0;
  }
  int16_t status = SetMap(file, g);
  // SetMap has shown its messages; a second window would reset them away.
  if (status != 0 && !textWindow) ShowFailureWindow("SwitchGrp()");
  return status;
}

int16_t SetMap(const char* file, MapGroup* group) {
  ClosePullDown();
  TextReset();
  char line[kMapNameLength + 8];
  char name[kMapNameLength + 1];
  MacroLine(file, line, sizeof line, name);
  // Taken before the macro runs, since its commands may overwrite both.
  MapGroup* oldGroup = curGroup;
  int16_t oldType = mapType;
  mapTypeSet = false;
  curGroupSet = false;

  int16_t status = DoCommand(line);
  if (status != 0) {
    ShowFailureWindow("SetMap()");
  } else {
    if (!curGroupSet) curGroup = group;
    if (!mapTypeSet) mapType = DefaultMapType();
    // curMapName still names the map being left. World and region maps are not remembered: after
    // thematic maps A and B and then the world map, prevMapName is B and prevMapName2 is A.
    if (curMapName[0] && oldType != kMapWorld && oldType != kMapRegion) {
      if (strncmp(prevMapName, curMapName, kMapNameLength) != 0) {
        memcpy(prevMapName2, prevMapName, sizeof prevMapName2);
        prevGroup2 = prevGroup;
      }
      memcpy(prevMapName, curMapName, sizeof prevMapName);
      prevGroup = oldGroup;
      EnableTitle(flipTitle, true);
    }
  }
  memcpy(curMapName, name, sizeof curMapName);
  CurGroupChanged();
  return status;
}

int16_t FlipMap() {
  if (!prevMapName[0]) return 0;
  LeaveCurrent();
  ClosePullDown();
  TextReset();
  char oldName[kMapNameLength + 1];
  memcpy(oldName, curMapName, sizeof oldName);
  MapGroup* oldGroup = curGroup;

  bool second = prevMapName2[0] && strncmp(prevMapName, curMapName, kMapNameLength) == 0;
  char line[kMapNameLength + 8];
  char target[kMapNameLength + 1];
  MacroLine(second ? prevMapName2 : prevMapName, line, sizeof line, target);
  int16_t status = DoCommand(line);
  if (status != 0) {
    ShowFailureWindow("FlipMap()");
  } else {
    if (second) {
      memcpy(curMapName, prevMapName2, sizeof curMapName);
      curGroup = prevGroup2;
    } else {
      memcpy(curMapName, prevMapName, sizeof curMapName);
      curGroup = prevGroup;
    }
    memcpy(prevMapName, oldName, sizeof prevMapName);
    prevGroup = oldGroup;
  }
  CurGroupChanged();
  return status;
}

int16_t GoWorld() {
  if (!worldGroup) return 0;
  LeaveCurHotspot();
  char file[kGroupFileLength + 1];
  return SetMap(ReadFixedName(worldGroup->file, kGroupFileLength, file), worldGroup);
}

void ResetMapGroups() {
  groupIndex.clear();
  while (groupList) {
    MapGroup* g = groupList;
    groupList = g->next;
    DosFree(g);
  }
  curGroup = worldGroup = prevGroup = prevGroup2 = nullptr;
  mapType = -1;
  curGroupSet = mapTypeSet = false;
  curMapName[0] = prevMapName[0] = prevMapName2[0] = '\0';
}
