#pragma once

#include <cstdint>
#include <span>

enum class PrintFormat { Epson, LaserJet, ThinkJet };

// Where text goes and how big its characters are, in dots: the kit's 8 x 14 cell scaled.
struct TextGrid {
  int cellWidth;
  int lineHeight;
  int scaleX;
  int scaleY;
  int pageLength;
  int lineEnd;  // where a character that does not fit starts the next line; 0: never
};

// A printer's resolution, the width of its paper in dots and its text.
struct PrinterModel {
  int dpiX;
  int dpiY;
  int paperWidth;
  TextGrid grid;
};

// What decoded printer output lands on. The print position only moves down the sheet, so a
// sheet may take every page as done once a dot or character lands below it.
class PrintSheet {
 public:
  virtual ~PrintSheet() = default;
  virtual void Dot(int x, int y) = 0;
  // One printable character with its cell's top left at x, y.
  virtual void Char(uint8_t c, int x, int y, const TextGrid& grid) = 0;
};

// The printer a file was written for, told from its escape sequences; plain text counts as
// dot-matrix output.
PrintFormat DetectFormat(std::span<const uint8_t> bytes);

// The dot-matrix printer at 240 x 216 dots per inch, the LaserJet at 300 x 300, the ThinkJet
// at 192 x 96, all on letter paper. Text is on a grid of 10 characters per inch and 6 lines
// per inch (the ThinkJet: 12 characters per inch); the dot-matrix printer goes on in the next
// line after 80 characters, the HP printers drop what passes the paper's edge.
const PrinterModel& ModelOf(PrintFormat format);

// Renders printer output onto a sheet, one unit per dot, pages one below the other every
// grid.pageLength dots (a form feed moves to the next page). Returns where the print position
// ended, in dot rows from the top of the first page.
int DecodePrint(PrintFormat format, std::span<const uint8_t> bytes, PrintSheet* page);
