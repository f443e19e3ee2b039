#pragma once

#include <cstdint>

// showfile [file [title]]: appends a file, unchanged, to the text buffer and shows it; asks for
// the name when none is given. -1 when the file cannot be found or read (the message is left in
// the buffer, no window opens) or when the buffer ran out of memory.
int16_t ShowfileCommand(char** args);

// Shows a whole file (or "archive(member)") word-wrapped in the text window, titled title or,
// when that is none, the path.
void TextFileShow(const char* path, const char* title);
