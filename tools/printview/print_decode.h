#pragma once

#include <cstdint>
#include <span>

#include "dot_page.h"

enum class PrintFormat { Epson, LaserJet, ThinkJet };

// The printer a file was written for, told from its escape sequences; plain text counts as
// dot-matrix output.
PrintFormat DetectFormat(std::span<const uint8_t> bytes);

// Renders printer output onto a page, one pixel per dot: the dot-matrix printer at 240 x 216
// dots per inch, the LaserJet at 300 x 300, the ThinkJet at 192 x 96. Text goes in the kit's
// font on a grid of 10 characters per inch and 6 lines per inch (the ThinkJet: 12 per inch).
void DecodePrint(PrintFormat format, std::span<const uint8_t> bytes, DotPage* page);
