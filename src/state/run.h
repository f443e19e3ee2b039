#pragma once

#include <cstdint>

// Event word bits of ReadEvent (negative: nothing new).
enum : int16_t {
  kEventButtons = 7,  // pointer buttons; Enter is 4
  kEventEnter = 4,
  kEventPgDn = 0x10,
  kEventEnd = 0x20,
  kEventPgUp = 0x40,
  kEventHome = 0x80,
};

// Cleared when the run ends: the main loop stops and modal waits give up.
extern bool runFlag;
// The pointer as the event reader last moved it, and the buttons held down.
extern int16_t pointerX;
extern int16_t pointerY;
extern uint8_t heldButtons;
extern int16_t keyMovePending;

void ResetRunState();
