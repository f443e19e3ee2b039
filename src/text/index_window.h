#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// The name typed in the index window. Its length goes back to 0 when the window opens and on
// TextReset; the characters stay, so a click can still search for them after a reset.
inline constexpr int kTypedNameLength = 16;
struct TypedName {
  char text[kTypedNameLength + 1];
  int16_t length;
};
extern TypedName typedName;

// Enter callback of the Index title: opens the grid of letter cells with the "Name: " field.
int16_t IndexPullDown(Hotspot* title);
// A key typed while the index pull-down is open: letters build the name and move the pointer
// to the cell the name belongs to; Backspace takes one back.
int16_t IndexKey(int key);
// Click callback of a cell: shows the cell's index file searched for the typed name.
int16_t IndexCellClick(Hotspot* cell, int16_t buttons);
// Click callback of the Index title: searches _INDEX.idx for the typed name.
int16_t IndexTitleClick(Hotspot* title, int16_t buttons);
// Appends the entries of an index file to the text buffer, each line tagged with the map group
// it leads to. 0, or -1 when the file is not found or cannot be opened.
int16_t ReadIndexFile(const char* name);

void ResetIndexWindow();
