#pragma once

#include <cstdint>

#include "state/textbuf.h"

// Where the text window lands for a search string over a sorted list of names: the selected
// line (or none) and the first line to show.
struct TextFind {
  TextLine* selected;
  int16_t top;
};

// Selects the line that starts with find when there is one, else a neighbour of the place where
// find would sort, and centres a run of equally good lines in a window of rows rows.
TextFind FindTextLine(const char* find, int rows);
