/*
 * Holds the search paths and start-up settings as globals and can put them back to their starting
 * values.
 */
#include "state/paths.h"

#include <cstdio>

char APATH[kPathListSize] = ".";
char MPATH[kPathListSize] = "";
char SPATH[kPathListSize] = "";
char TPATH[kPathListSize] = "";
char settingsPath[kPathListSize] = "";
char allowedDrives[kMaxAllowedDrives] = {};
int16_t allowedDriveCount = -1;
int16_t textOnDisk = 0;
int16_t indexTableSel = 0;
const char* macroArg = nullptr;
bool paletteSet = false;

void SetPathList(char* list, const char* value) {
  snprintf(list, kPathListSize, "%s", value);
}

void ResetStartupState() {
  SetPathList(APATH, ".");
  MPATH[0] = SPATH[0] = TPATH[0] = settingsPath[0] = '\0';
  // The array keeps its drives; a count of -1 is enough to lift the restriction.
  allowedDriveCount = -1;
  textOnDisk = 0;
  indexTableSel = 0;
  macroArg = nullptr;
  paletteSet = false;
}
