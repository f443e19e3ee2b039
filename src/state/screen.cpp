/*
 * Holds the device codes and shared screen geometry; ResetDevices forgets screenPort without
 * freeing it.
 */
#include "state/screen.h"

uint16_t graphicsDevice = 0;
uint16_t mouseDevice = 0;
Rect screenRect{0, 0, 0, 0};
Rect menuBarRect{0, 0, 0, 0};
Port* screenPort = nullptr;

void ResetDevices() {
  graphicsDevice = 0;
  mouseDevice = 0;
  screenRect = Rect{0, 0, 0, 0};
  menuBarRect = Rect{0, 0, 0, 0};
  screenPort = nullptr;
}
