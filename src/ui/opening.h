#pragma once

#include <cstdint>

#include "platform/kit/rect.h"
#include "ui/window.h"

inline constexpr uint32_t kOpeningMinTicks = 360;

// 2 = the minimum display time has not passed and nobody has acknowledged the screen; 1 = the
// time has passed; 0 = acknowledged, or the opening screen is over.
extern int16_t openingState;
extern Window* openingWindow;
// The screen area an opening picture covers, saved by loadopen.
struct OpeningSave {
  void* pixels;
  Rect rect;
};
extern OpeningSave openingSave;
// Encloses the two prompt lines; a left edge of -1 means there is no prompt to acknowledge.
extern Rect promptRect;
extern const char* const openingLines[];

void ShowOpening();
// One turn of the opening-screen poll.
void OpeningPoll();
// Ends the opening screen, waiting for the minimum time unless acknowledged.
void CloseOpening();

void ResetOpening();
