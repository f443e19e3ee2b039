#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vprinter/print_decode.h"

// Decoded printer output as a PDF document: each page of the printer a page of letter paper,
// its dots an image at the printer's resolution, its characters real text. The layout is
// shared; the document is written by cairo where the build has it, else by our own writer.
class PdfSheet : public PrintSheet {
 public:
  // Pages past this are dropped: a job of the program fills a few.
  static constexpr int kMaxPages = 100;
  static constexpr double kPointsPerInch = 72;
  static constexpr double kPaperWidth = 8.5;  // inches, letter paper
  static constexpr double kPaperLength = 11;

  explicit PdfSheet(const PrinterModel& model);

  void Dot(int x, int y) override;
  void Char(uint8_t c, int x, int y, const TextGrid& grid) override;

  // The document, with every page up to the one the print position ended on (a page that a
  // form feed ended is complete, so none follows it); empty when it could not be made.
  std::string Finish(int endY, const std::string& title);

 private:
  struct Run {
    int x, y, endX;
    TextGrid grid;
    std::string text;  // code page 437
  };
  struct Page {
    std::vector<uint8_t> dots;  // rows of stride_ bytes, bit 7 the leftmost; empty until a dot
    std::vector<Run> runs;
  };
  Page* PageAt(int y);
  // Writes the pages as a document; each writer may free a page's dots once it is written.
  std::string Write(const std::string& title);

  PrinterModel model_;
  int stride_;  // bytes of a dot row, a multiple of 4
  std::vector<Page> pages_;
};
