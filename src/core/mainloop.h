#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// Event word bits of ReadEvent (negative: nothing new).
enum : int16_t {
  kEventButtons = 7,  // pointer buttons; Enter is 4
  kEventEnter = 4,
  kEventPgDn = 0x10,
  kEventEnd = 0x20,
  kEventPgUp = 0x40,
  kEventHome = 0x80,
};

extern bool runFlag;
extern int16_t pointerX;
extern int16_t pointerY;
extern uint8_t heldButtons;
extern int16_t keyMovePending;
extern Window* curWindow;
extern Hotspot* curHotspot;

// Pointer and keyboard merged into one event word; the keyboard moves the pointer on a grid of
// 14-pixel cells.
int16_t ReadEvent(int16_t* x, int16_t* y);
// One pass of the main loop; *wait is the loop's wait flag.
void MainLoopPass(bool* wait);
void MainLoop();
// Gives the toolkit what it reaches up for: the dialogs' modal waits share the loop's event
// reader and pointer state, and the Hotspot purge closes the pull-down and the hover state.
void LinkToolkit();

void ResetMainLoop();
