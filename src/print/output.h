#pragma once

#include <cstdint>

// Writes count bytes to the destination behind context; a result below count is a failure.
using OutputFn = uint16_t (*)(const void* data, uint16_t count, void* context);

// Page position and margins set by the print job per format and read by the text printer.
// A pageLength or lineWidth of 0 switches paging or wrapping off.
struct PageLayout {
  int16_t lineWidth;
  int16_t pageLength;
  int16_t leftMargin;
  int16_t rightMargin;
  int16_t topMargin;
  int16_t bottomMargin;
  int16_t lineOnPage;
};

extern PageLayout pageLayout;
