#pragma once

#include <string>

#include "state/textbuf.h"
#include "text/textwindow.h"

// The text buffer's lines, each followed by a line feed.
inline std::string BufferText() {
  std::string out;
  char text[kTextLineWidth + 1];
  for (TextLine* l = textBuffer.head; l; l = l->next) {
    out += TextLineString(l, text);
    out += '\n';
  }
  return out;
}
