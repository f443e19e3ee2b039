#pragma once

#include <cstdint>

#include "print/output.h"

// A text to print: its title and its characters (0-255, -1 at the end).
struct PrintSource {
  const char* title;
  int (*getc)(void* state);
  void* state;
};

// Lays a text out on the page of pageLayout, from pageLayout.lineOnPage on: the title centred
// between the margins, the words re-flowed between them, page breaks with form feeds. flags
// bit 0: a carriage return before each line feed. 0 done, 1 a short write, -1 interrupted at
// the keyboard.
int16_t PrintText(void* context, const PrintSource& source, int16_t flags, OutputFn out);

// Prints text item n; flags bit 0: a carriage return before each line feed (raw port output).
int16_t PrintTextItem(void* context, int16_t n, int16_t flags, OutputFn out);
