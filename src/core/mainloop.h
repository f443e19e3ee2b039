#pragma once

#include <cstdint>

// One pass of the main loop; *wait is the loop's wait flag.
void MainLoopPass(bool* wait);
void MainLoop();
// Gives the lower folders what they reach up for: the dialogs' modal waits share the loop's
// event reader, and a tagged text row switches maps.
void LinkToolkit();

void ResetMainLoop();
