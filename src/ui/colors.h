#pragma once

#include <cstdint>

#include "platform/kit/port.h"

// The colours of frames and text in Windows, menus and dialogs.
inline constexpr int16_t uiPenColor = 15;
inline constexpr int16_t uiBackColor = 0;

// Saves the pen state into *saved and selects the normal pen in those colours; the caller ends
// with RestorePenState(saved).
inline void SaveUiPen(PenState* saved) {
  SavePenState(saved);
  PenNormal();
  PenColor(uiPenColor);
  BackColor(uiBackColor);
}
