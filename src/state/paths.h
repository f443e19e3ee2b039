#pragma once

#include <cstdint>

inline constexpr int kPathListSize = 256;  // at most 255 characters kept
inline constexpr int kMaxAllowedDrives = 26;

// Search path lists ("dir;dir;..."); MPATH, SPATH and TPATH fall back to APATH when empty.
extern char APATH[kPathListSize];
extern char MPATH[kPathListSize];
extern char SPATH[kPathListSize];
extern char TPATH[kPathListSize];
extern char settingsPath[kPathListSize];
// Drives that may receive output files; a count of -1 means no restriction.
extern char allowedDrives[kMaxAllowedDrives];
extern int16_t allowedDriveCount;
extern int16_t textOnDisk;
extern int16_t indexTableSel;
extern const char* macroArg;
extern bool paletteSet;

// Sets a path list to value, cut to what it holds.
void SetPathList(char* list, const char* value);

void ResetStartupState();
