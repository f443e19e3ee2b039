#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"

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

// The program entry: returns the exit status (0, or -1 when start-up fails).
int ProgramMain(int argc, char** argv);
// Reads the search paths from the environment and the switches from the arguments.
void ReadSettings(int argc, char** argv);
Bitmap* MakeBitMap(int width, int height);
void ShutdownGraphics();

void ResetStartupState();
