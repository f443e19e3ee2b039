#pragma once

#include <cstdint>

#include "platform/kit/rect.h"
#include "state/textbuf.h"
#include "ui/hotspot.h"

// Redraws all rows of the text window from its top line; moves the pointer onto the selected
// line when it is shown.
void DrawTextRows(TextLine* selected);
// Scrolls so that line n (clamped) is in the first row; a scroll by fewer rows than the window
// holds moves the pixels and draws only the rows that come into view.
void ScrollTextTo(int n);
// Page keys of the main loop: a page less one line. Nothing happens when no text window with a
// scroll bar is open.
void TextPageDown();
void TextPageUp();
// The mouse wheel over the text window: three lines a notch, positive notches down.
void TextWheel(int notches, Point pt);
// The click of a tagged row: the switch to the map group its tag names, which sits above the
// texts and is registered at start-up.
void SetTagClick(HotspotClickFn click);
