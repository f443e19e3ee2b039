#pragma once

#include <optional>
#include <string>

#include "platform/host_options.h"

// The window's size and full-screen state, kept between runs in
// $XDG_CONFIG_HOME/atlas16/window.conf:
//   width=1280
//   height=960
//   fullscreen=0
//   aspect=on
struct WindowState {
  int width = 0;  // of the window when not in full screen
  int height = 0;
  bool fullscreen = false;
  Aspect aspect = Aspect::FourThree;  // the look the size was left for (--aspect)
};

// Where it is kept; empty when there is no config folder.
std::string WindowStatePath();

// nullopt when there is no file, or (with a one-line *warning) when it cannot be read or is
// damaged: the defaults are used then.
std::optional<WindowState> LoadWindowState(const std::string& path, std::string* warning);
// Writes it whole or not at all, making the folder when needed; sides are kept to 64..16384.
bool SaveWindowState(const std::string& path, const WindowState& state, std::string* error);
