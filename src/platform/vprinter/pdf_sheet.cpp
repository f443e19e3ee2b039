/*
 * Sorts decoded dots and characters onto pages. PageAt finds the page of a sheet row and adds
 * pages as needed, Dot and Char store their marks with rows counted from that page's top, and
 * Finish settles the page count before Write makes the document.
 */
#include "platform/vprinter/pdf_sheet.h"

#include <algorithm>

// Rounds a row up to whole 32-bit words: 2040 dots take 64 words, 256 bytes.
PdfSheet::PdfSheet(const PrinterModel& model)
    : model_(model), stride_((model.paperWidth + 31) / 32 * 4) {}

PdfSheet::Page* PdfSheet::PageAt(int y) {
  if (y < 0) return nullptr;
  size_t n = static_cast<size_t>(y / model_.grid.pageLength);
  if (n >= kMaxPages) return nullptr;
  if (n >= pages_.size()) pages_.resize(n + 1);
  return &pages_[n];
}

void PdfSheet::Dot(int x, int y) {
  if (x < 0 || x >= model_.paperWidth) return;  // off the paper
  Page* page = PageAt(y);
  if (!page) return;
  if (page->dots.empty())
    page->dots.resize(static_cast<size_t>(stride_) * static_cast<size_t>(model_.grid.pageLength));
  size_t row = static_cast<size_t>(y % model_.grid.pageLength) * static_cast<size_t>(stride_);
  page->dots[row + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

void PdfSheet::Char(uint8_t c, int x, int y, const TextGrid& grid) {
  if (x < 0 || x >= model_.paperWidth) return;
  Page* page = PageAt(y);
  if (!page) return;
  int top = y % model_.grid.pageLength;
  // A gap, another row or another cell width starts a new run.
  if (page->runs.empty() || page->runs.back().y != top || page->runs.back().endX != x ||
      page->runs.back().grid.cellWidth != grid.cellWidth) {
    page->runs.push_back({x, top, x, grid, {}});
  }
  Run& run = page->runs.back();
  run.text.push_back(static_cast<char>(c));
  run.endX = x + grid.cellWidth;
}

std::string PdfSheet::Finish(int endY, const std::string& title) {
  const int length = model_.grid.pageLength;
  // Rounds up: with 2376 rows a page, endY 2376 gives one page and 2377 two.
  size_t count = static_cast<size_t>(std::max(endY, 1) + length - 1) / static_cast<size_t>(length);
  count = std::clamp(std::max(count, pages_.size()), size_t{1}, size_t{kMaxPages});
  pages_.resize(count);
  return Write(title);
}
