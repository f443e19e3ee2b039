#pragma once

#include <cstdint>

#include "ui/hotspot.h"

inline constexpr int kGroupNameLength = 32;
inline constexpr int kGroupFileLength = 64;
inline constexpr int kMapNameLength = 64;

enum : uint16_t {
  kTextGroup = 0x4000,  // the file is a text to show, not a macro to run
};

// Where a map name leads: the macro that draws the map, or the text file of a text group.
// Made by `group`, never freed.
struct MapGroup {
  MapGroup* next;               // in ascending byte order of the names
  char name[kGroupNameLength];  // NUL-padded; not terminated when all 32 are used
  char file[kGroupFileLength];  // NUL-padded; not terminated when all 64 are used
  MapGroup* parent;             // the map one level up, or none
  uint16_t flags;
};

// Kinds of map, the values of the `maptype` words.
enum : int16_t {
  kMapWorld = 1,
  kMapRegion = 2,
  kMapStat = 3,
  kMapTopo = 4,
  kMapCountry = 5,
  kMapPrecip = 6,
  kMapTemp = 7,
  kMapState = 8,
};

extern MapGroup* groupList;
extern MapGroup* curGroup;    // the group of the map on screen
extern MapGroup* worldGroup;  // where the U.S. title leads
// Kind of the map on screen, -1 before any map.
extern int16_t mapType;
// Set by curgroup and maptype while a map's macro runs, so that SetMap keeps what they chose.
extern bool curGroupSet;
extern bool mapTypeSet;
// Macro files (at most 64 characters) of the map on screen and of the last two thematic maps
// left, for Flip.
extern char curMapName[kMapNameLength + 1];
extern char prevMapName[kMapNameLength + 1];
extern char prevMapName2[kMapNameLength + 1];
extern MapGroup* prevGroup;
extern MapGroup* prevGroup2;

// group [-t] name file [parent]: 0; -3 without a name, -4 without a file, -5 when the name is
// taken, -6 without memory.
int16_t GroupCommand(char** args);
// curgroup [name], world [name]: set (or clear) the current or the world group; region [name]
// only checks the name. -5 when no group has that name.
int16_t CurgroupCommand(char** args);
int16_t WorldCommand(char** args);
int16_t RegionCommand(char** args);
// maptype type: -1 when the word is missing or not a kind of map.
int16_t MaptypeCommand(char** args);

// The group of that name (first 32 characters, case-sensitive), or none.
MapGroup* FindGroup(const char* name);

// Click callback of labels, region rows and tagged text lines: switches to the map group named
// by the Hotspot; a name that matches no group does nothing.
int16_t SwitchGrp(Hotspot* h, int16_t buttons);
// Runs a map's macro and settles the map state: current group, map type, Flip memory and the
// U.S. and Flip titles. Returns the macro's status.
int16_t SetMap(const char* file, MapGroup* group);
// Back to the last thematic map left.
int16_t FlipMap();
// To the world group's map.
int16_t GoWorld();

void ResetMapGroups();
