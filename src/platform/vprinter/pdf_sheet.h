#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vprinter/print_decode.h"

// Decoded printer output as a PDF document: each page of the printer a page of letter paper,
// its dots an image at the printer's resolution, its characters real text.
class PdfSheet : public PrintSheet {
 public:
  // Pages past this are dropped: a job of the program fills a few.
  static constexpr int kMaxPages = 100;

  explicit PdfSheet(const PrinterModel& model);
  ~PdfSheet() override;

  void Dot(int x, int y) override;
  void Char(uint8_t c, int x, int y, const TextGrid& grid) override;

  // The document, with every page up to the one the print position ended on (a page that a
  // form feed ended is complete, so none follows it); empty when it could not be made.
  std::string Finish(int endY, const std::string& title);

 private:
  struct Run {
    int x, y, endX;
    TextGrid grid;
    std::string text;  // UTF-8
  };
  struct Page {
    std::vector<uint32_t> dots;  // in the layout of a 1-bit cairo image; empty until a dot lands
    std::vector<Run> runs;
  };
  Page* PageAt(int y);

  PrinterModel model_;
  int stride_;  // bytes of a dot row
  std::vector<Page> pages_;
};
