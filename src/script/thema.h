#pragma once

#include <cstdint>

// The thematic maps the StatMap title lists: a title and the macro file that draws it.
inline constexpr int kThemaEntries = 24;
inline constexpr int kThemaTitleLength = 32;
inline constexpr int kThemaFileLength = 64;

struct ThemaEntry {
  char title[kThemaTitleLength];  // NUL-padded; not terminated when all 32 are used
  char file[kThemaFileLength];    // NUL-padded
};

extern ThemaEntry themaTable[kThemaEntries];
extern int16_t themaCount;

// thema title file (stat title file): adds an entry and enables StatMap; thema with the title
// Topographic or Topography acts as topo file. -1 when the table is full or a word is missing.
int16_t ThemaCommand(char** args);
// topo file: enables TopoMap.
int16_t TopoCommand(char** args);
// clearthema, clearstat: empties the table and disables StatMap and TopoMap.
int16_t ClearThemaCommand(char** args);
// The first entry whose title equals name (at most 32 characters compared), or none.
const ThemaEntry* FindThema(const char* name);
// The first entry that draws this macro file (at most 64 characters compared), or none.
const ThemaEntry* FindThemaOfFile(const char* file);

void ResetThema();
