#pragma once

#include <cstdint>

struct GraphicsDevice {
  const char* switchText;
  uint16_t code;
  const char* description;
  int16_t width;
  int16_t height;
  int16_t colors;  // 0 = monochrome
};

struct InputDevice {
  const char* switchText;
  uint16_t code;
  const char* description;
};

// Both end with a row of code 0 that holds the "none found" text.
extern const GraphicsDevice graphicsDevices[];
extern const InputDevice inputDevices[];
