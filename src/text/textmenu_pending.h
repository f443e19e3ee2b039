#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// Stand-ins for the Text title's pull-down and for showing a whole text file, until the text menu
// lands: the title only highlights, and a text group shows nothing.
int16_t PendingTextPullDown(Hotspot* title);
void PendingTextFileShow(const char* path, const char* title);
