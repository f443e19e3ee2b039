#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// The toolkit's prompt, modal wait and alerts, until they land: the prompt cannot open, the
// alerts answer Cancel, and the modal wait ends the run so that no dialog waits forever.
char* prompt(const char* label, const char* preset);
int16_t ModalWait(Window* w, int16_t exitOnLeave);
int16_t ErrorChoice(const char* message);
void ErrorOk(const char* message);
int16_t ButtonEnter(Hotspot* h);
int16_t ButtonLeave(Hotspot* h);
