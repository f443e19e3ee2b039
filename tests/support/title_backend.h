#pragma once

#include <string>

#include "platform/backend.h"

// A backend that only keeps the map name the program last gave for the window's title.
class TitleBackend : public Backend {
 public:
  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override { return false; }
  uint32_t Ticks() override { return 0; }
  void ShowMapName(const char* name) override { shown = name; }
  std::string shown = "unset";
};
