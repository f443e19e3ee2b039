#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// What the toolkit takes from the main loop, which registers it: the event reader a modal wait
// shares with the loop.
struct ModalLink {
  int16_t (*readEvent)(int16_t* x, int16_t* y);
};

// Until a link is set, a modal wait returns 0 at once, as when the run has ended.
void SetModalLink(const ModalLink* link);
const ModalLink* CurrentModalLink();

// Tracks the pointer like the main loop, calling enter and leave callbacks but no click
// callback; with a Window given, only that Window counts. Returns the event word of a button
// press (or Enter) over an enabled Hotspot (the caller reads curHotspot), the word of an
// ordinary key (character x 256), or 0 when exitOnLeave is set and the pointer leaves the
// Window, or when the run ends.
int16_t ModalWait(Window* w, bool exitOnLeave);

// Hover looks of buttons with rounded corners.
int16_t ButtonEnter(Hotspot* h);
int16_t ButtonLeave(Hotspot* h);
