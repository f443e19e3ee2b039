#pragma once

#include <cstdint>

// Pointer and keyboard merged into one event word (the kEvent bits; negative: nothing new); the
// keyboard moves the pointer on a grid of 14-pixel cells.
int16_t ReadEvent(int16_t* x, int16_t* y);
// The presses of an event word: a button already held at the last word is taken out, and
// heldButtons follows the buttons down. A negative word (nothing new) passes as it is.
int16_t NewPresses(int16_t word);
