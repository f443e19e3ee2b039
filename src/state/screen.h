#pragma once

#include <cstdint>

#include "platform/kit/port.h"
#include "platform/kit/rect.h"

// The chosen device codes (0 = none).
extern uint16_t graphicsDevice;
extern uint16_t mouseDevice;
// Shared screen geometry.
extern Rect screenRect;
extern Rect menuBarRect;
extern Port* screenPort;

void ResetDevices();
