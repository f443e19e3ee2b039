/*
 * Keeps the thematic maps in the order they were added and enables or disables their menu titles
 * to match. Lookups scan from the front, so the earliest of several equal entries wins.
 */
#include "script/thema.h"

#include <cstring>

#include "state/fixed_name.h"
#include "ui/menu.h"

ThemaEntry themaTable[kThemaEntries];
int16_t themaCount = 0;

int16_t ThemaCommand(char** args) {
  if (themaCount >= kThemaEntries) return -1;
  if (!args[1] || !args[2]) return -1;
  // Only the word thema takes this detour; the same title under another command word gets a table
  // entry.
  if (strcmp(args[0], "thema") == 0 &&
      (strcmp(args[1], "Topographic") == 0 || strcmp(args[1], "Topography") == 0)) {
    char* topo[] = {args[0], args[2], nullptr};
    return TopoCommand(topo);
  }
  ThemaEntry& e = themaTable[themaCount++];
  StoreFixedName(e.title, args[1], kThemaTitleLength);
  StoreFixedName(e.file, args[2], kThemaFileLength);
  EnableTitle(statMapTitle, true);
  return 0;
}

int16_t TopoCommand(char** args) {
  if (!args[1]) return -1;
  EnableTitle(topoMapTitle, true);
  return 0;
}

int16_t ClearThemaCommand(char**) {
  // The count alone empties the table: old entries stay in memory, but both lookups stop at
  // themaCount.
  themaCount = 0;
  EnableTitle(topoMapTitle, false);
  EnableTitle(statMapTitle, false);
  return 0;
}

const ThemaEntry* FindThema(const char* name) {
  for (int i = 0; i < themaCount; ++i) {
    if (strncmp(themaTable[i].title, name, kThemaTitleLength) == 0) return &themaTable[i];
  }
  return nullptr;
}

const ThemaEntry* FindThemaOfFile(const char* file) {
  for (int i = 0; i < themaCount; ++i) {
    if (strncmp(themaTable[i].file, file, kThemaFileLength) == 0) return &themaTable[i];
  }
  return nullptr;
}

void ResetThema() {
  themaCount = 0;
  memset(themaTable, 0, sizeof themaTable);
}
