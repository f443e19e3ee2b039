#pragma once

#include <cstdint>

// Failure windows: the text window over the messages of something that failed (a map's macro,
// a text file or item, the start-up macro). With the copy on (--messages) their lines also go
// to standard error, so that batch runs and tests see what failed without reading the screen.
void CopyFailuresToStandardError(bool on);
// Shows the text buffer in the text window titled title, as ShowTextWindow does.
int16_t ShowFailureWindow(const char* title);
