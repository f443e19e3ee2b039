#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"

// The program entry: returns the exit status (0, or -1 when start-up fails).
int ProgramMain(int argc, char** argv);
// Reads the search paths from the environment and the switches from the arguments.
void ReadSettings(int argc, char** argv);
Bitmap* MakeBitMap(int width, int height);
void ShutdownGraphics();
