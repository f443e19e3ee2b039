#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// Stand-ins for the Index title's pull-down and click, until the name index lands.
int16_t PendingIndexPullDown(Hotspot* title);
int16_t PendingIndexClick(Hotspot* title, int16_t buttons);
