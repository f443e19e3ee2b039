#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// Kind of the map on screen: the value of its `maptype` word, -1 before any map.
extern int16_t mapType;

// Click callback of labels and tagged text lines: switches to the map group named by the
// Hotspot.
int16_t SwitchGrp(Hotspot* h, int16_t buttons);
