#pragma once

#include <cstdint>

#include "ui/window.h"

// The open text window ("mWIN"), or none.
extern Window* textWindow;

// Opens the text window over the text buffer with a title, putting the line that best matches
// find (or null) in view.
int16_t ShowTextWindow(const char* title, const char* find);
// The placement values reset at start-up.
void ResetTextWindowPlacement();
