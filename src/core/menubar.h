#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// A row of a static menu or pull-down table; a row whose name is none ends the table.
struct MenuItem {
  const char* name;
  HotspotFn enter;
  HotspotFn leave;
  HotspotClickFn click;
  void* data;
  Hotspot** out;
};

void BuildMenuBar();
// Enter callbacks of titles with a list: the title's item table, or the thematic maps.
int16_t PullDown(Hotspot* title);
int16_t StatPullDown(Hotspot* title);
int16_t QuitClick(Hotspot* h, int16_t buttons);
int16_t PrintClick(Hotspot* h, int16_t buttons);
// A region row of the TopoMap list: the map group of its name.
int16_t RegionClick(Hotspot* item, int16_t buttons);
// A row of the StatMap list: the first thematic map of that title, with no group.
int16_t StatItemClick(Hotspot* item, int16_t buttons);
