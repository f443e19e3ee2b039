#pragma once

#include <cstdint>

#include "text/scrollbar.h"
#include "ui/hotspot.h"
#include "ui/window.h"

inline constexpr int kTextRowHeight = 14;
inline constexpr int kMinTextRows = 5;
inline constexpr int kMaxTextRows = 19;

// The open text window ("mWIN"), or none. Its contentRect is the text area; its attachment is
// the ScrollBar record.
extern Window* textWindow;
// A left margin inside which the next text window is not centred; used once, then 0.
extern int16_t placementMargin;

// Opens the text window over the text buffer with a title, putting the line that best matches
// find (or null) in view. 0 when opened or when the buffer is empty; -1 when wopen failed, with
// the buffer reset.
int16_t ShowTextWindow(const char* title, const char* find);
// Click callback of "_close".
int16_t CloseBoxClick(Hotspot* h, int16_t buttons);
// Closes the text window, if open, first letting go of curWindow and curHotspot inside it, and
// takes workBufB back.
void CloseTextWindow();
// Empties the text buffer and closes the text window.
int16_t TextReset();
// The open text window's ScrollBar record, or none.
ScrollBar* TextScrollBar();
// The placement values reset at start-up.
void ResetTextWindowPlacement();
