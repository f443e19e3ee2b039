#pragma once

#include <cstdint>

// Extra spaces that start a line continued by FormatText, 0 to 8.
extern int16_t textIndent;

// indent n
int16_t IndentCommand(char** args);

// Reads the open text source to its end and writes it to the text buffer word-wrapped at limit
// pixels: every line starts with a space and every ended line ends with one; a line feed ends
// a paragraph line; a word that does not fit starts a line indented by textIndent + 1 spaces.
void FormatText(int limit);

// The limit for a text shown in the text window beside placementMargin: what the screen leaves
// for the text, at least 40 characters and no more than fit in a text buffer line.
int TextFormatLimit();

void ResetFormatText();
