#include "text/textwindow.h"

// Minimal stand-in until the text window lands: nothing is shown.
Window* textWindow = nullptr;

int16_t ShowTextWindow(const char*, const char*) {
  return 0;
}

void ResetTextWindowPlacement() {}
