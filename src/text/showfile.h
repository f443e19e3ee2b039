#pragma once

#include <cstdint>

// showfile [file [title]]: appends a file, unchanged, to the text buffer and shows it; asks for
// the name when none is given. -1 when the file cannot be found or read (the message is left in
// the buffer, no window opens) or when the buffer ran out of memory.
int16_t ShowfileCommand(char** args);

// The path a text group's file (a name or "archive(member)") opens by: the name as it is when it
// names a file (for "archive(member)", when the archive is one); else the name, or the archive,
// found along TPATH (else APATH) as loadt finds its files; else the name as it is, to be refused
// when opened. An atlas so works from any folder. A found path is in a static buffer that the
// next call, or the next FindFile, overwrites.
const char* TextFilePath(const char* name);

// Shows a whole file (or "archive(member)") word-wrapped in the text window, titled title or,
// when that is none, the path. The file is found with TextFilePath.
void TextFileShow(const char* path, const char* title);
