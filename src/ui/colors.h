#pragma once

#include <cstdint>

// The colours of frames and text in Windows, menus and dialogs.
inline constexpr int16_t uiPenColor = 15;
inline constexpr int16_t uiBackColor = 0;
