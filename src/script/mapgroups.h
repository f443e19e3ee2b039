#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// Click callback of labels and tagged text lines: switches to the map group named by the
// Hotspot.
int16_t SwitchGrp(Hotspot* h, int16_t buttons);
