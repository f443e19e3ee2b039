#pragma once

#include "ui/hotspot.h"
#include "ui/window.h"

// The Window and the Hotspot under the pointer, as the main loop and the modal waits track
// them. They change only through the operations below.
extern Window* curWindow;
extern Hotspot* curHotspot;

// The hovered Hotspot lets go (its leave callback undoes its look) and is forgotten.
void LeaveCurHotspot();
// LeaveCurHotspot, and the current Window is forgotten without its leave callback.
void LeaveCurrent();
// LeaveCurHotspot, then the current Window lets go as well (its leave callback) and is
// forgotten.
void LeaveCurWindow();
// Forgets both without callbacks, before what they point at changes under them.
void ForgetCurrent();
// Forgets the current Window and Hotspot when they belong to w, which is about to be freed.
void ForgetWindow(const Window* w);
// Shows the pointer at pointerX, pointerY and follows it there: the Window under it (with only
// given, that Window or none) and the enabled Hotspot of that Window under it, calling the leave
// callbacks of what it left and the enter callbacks of what it entered.
void TrackPointer(Window* only);
