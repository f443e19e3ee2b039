#pragma once

#include <cstdint>

// The text buffer: the program's one text output stream, a list of lines of at most 70
// characters. Messages, text files, text items and name index entries are appended to it; the
// text window shows it.
inline constexpr int kTextLineWidth = 70;
inline constexpr int kTagLength = 32;

enum : uint16_t {
  LINE_CR = 1,  // a carriage return ended the line
  LINE_LF = 2,  // a line feed ended the line
};

struct TextLine {
  TextLine* prev;
  TextLine* next;
  char tag[kTagLength];  // NUL-padded; not terminated when all 32 are used; empty = plain line
  // NUL-terminated when shorter than 70, except in the last line, whose length is column.
  char text[kTextLineWidth];
  uint16_t flags;
};

struct TextBuffer {
  TextLine* head;       // none when the buffer is empty
  TextLine* last;       // the line being written
  TextLine** tailLink;  // where the next line is linked in
  int16_t column;       // characters in the last line
  int16_t lineCount;
  int16_t maxLineWidth;         // pixels, of the widest line closed so far
  char pendingTag[kTagLength];  // the tag of every line started while it is set
};

// Read by the text window and the text loaders; changed only through the operations below.
extern TextBuffer textBuffer;

// Appends one character: 0, or -1 when a new line was needed and no memory was left for it.
int16_t TextPut(int16_t c);
// 0 after all characters, or -1 at the first one that could not be written.
int16_t TextPutString(const char* s);
// Formats a message of at most 511 characters and appends it.
int16_t TextPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sets the tag of the lines started from now on (its first 32 characters); null clears it.
int16_t TextSetTag(const char* tag);
// Closes the last line and starts a new one: 0, or -1 when no memory was left.
int16_t NewTextLine();

// The number of characters of a line: column for the last line, else up to its NUL.
int TextLineLength(const TextLine* line);
// A line's text as a C string in out (at least 71 bytes).
const char* TextLineString(const TextLine* line, char* out);
