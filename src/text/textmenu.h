#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// The text item last shown from the Text menu, -1 after TextReset.
extern int16_t selectedTextItem;

// Enter callback of the Text title: pulls down the list of the loaded text items.
int16_t TextMenuPullDown(Hotspot* title);
// Leave callback of the Text pull-down: it stays open while the text it showed is on screen to
// its right, so that another item can be picked at once.
int16_t TextPullLeave(Window* w);
// Click callback of an item (named by its number): shows it word-wrapped in the text window.
int16_t ShowTextItem(Hotspot* h, int16_t buttons);
