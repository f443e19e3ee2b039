#pragma once

#include <cstdint>

// When a key has been pressed: reads it and asks "Print Interrupted by Keyboard" with Retry and
// Cancel. True when the user did not choose Retry.
bool PrintInterrupted();

// The drivers' check between rows: makes *result -1 when the user stops the print.
void InterruptCheck(int16_t* result);

// Reads away one waiting key, so that a key pressed late does not reach the main loop.
void ReadAwayKey();

void ResetInterruptCheck();
