#pragma once

#include <cstdint>

// The text buffer: the program's one text output stream, a list of lines of at most 70
// characters.
inline constexpr int kTextLineWidth = 70;
inline constexpr int kTagLength = 32;

enum : uint16_t {
  LINE_CR = 1,
  LINE_LF = 2,
};

struct TextLine {
  TextLine* prev;
  TextLine* next;
  char tag[kTagLength];
  char text[kTextLineWidth];
  uint16_t flags;
};

int16_t TextPut(int16_t c);
int16_t TextPutString(const char* s);
int16_t TextSetTag(const char* tag);
int16_t TextReset();
