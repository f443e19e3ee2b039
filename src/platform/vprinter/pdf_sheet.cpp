#include "platform/vprinter/pdf_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/kit/codepage437.h"
#include "platform/kit/text.h"

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kPaperWidth = 8.5;  // inches, letter paper
constexpr double kPaperLength = 11;

void AppendUtf8(uint8_t c, std::string* out) {
  uint32_t u = c < 128 ? c : kCodePage437[c - 128];
  if (u < 0x80) {
    out->push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out->push_back(static_cast<char>(0xC0 | u >> 6));
    out->push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | u >> 12));
    out->push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Monospaced text whose characters advance one cell and stand as tall as the kit's glyphs.
void DrawRun(cairo_t* cr, const std::string& text, double x, double y, const TextGrid& grid) {
  cairo_text_extents_t m;
  cairo_set_font_size(cr, 1);
  cairo_text_extents(cr, "M", &m);
  double height = kCharHeight * grid.scaleY;
  cairo_matrix_t font;
  cairo_matrix_init_scale(&font, grid.cellWidth / (m.x_advance > 0 ? m.x_advance : 0.6), height);
  cairo_set_font_matrix(cr, &font);
  cairo_move_to(cr, x, y + kCharAscent * grid.scaleY);
  cairo_show_text(cr, text.c_str());
}

// cairo and fontconfig keep the fonts they found for the life of the process; they give them
// back at its end.
void ReleaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

PdfSheet::PdfSheet(const PrinterModel& model)
    : model_(model), stride_(cairo_format_stride_for_width(CAIRO_FORMAT_A1, model.paperWidth)) {}

PdfSheet::~PdfSheet() = default;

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
  const size_t words = static_cast<size_t>(stride_) / 4;
  if (page->dots.empty()) page->dots.resize(words * static_cast<size_t>(model_.grid.pageLength));
  uint32_t& word = page->dots[static_cast<size_t>(y % model_.grid.pageLength) * words +
                              static_cast<size_t>(x / 32)];
  // A 1-bit image holds its first pixel in the word's low bit on a little-endian machine.
  int bit = x % 32;
  word |= std::endian::native == std::endian::little ? 1u << bit : 0x80000000u >> bit;
}

void PdfSheet::Char(uint8_t c, int x, int y, const TextGrid& grid) {
  if (x < 0 || x >= model_.paperWidth) return;
  Page* page = PageAt(y);
  if (!page) return;
  int top = y % model_.grid.pageLength;
  if (page->runs.empty() || page->runs.back().y != top || page->runs.back().endX != x ||
      page->runs.back().grid.cellWidth != grid.cellWidth) {
    page->runs.push_back({x, top, x, grid, {}});
  }
  Run& run = page->runs.back();
  AppendUtf8(c, &run.text);
  run.endX = x + grid.cellWidth;
}

std::string PdfSheet::Finish(int endY, const std::string& title) {
  const int length = model_.grid.pageLength;
  size_t count = static_cast<size_t>(std::max(endY, 1) + length - 1) / static_cast<size_t>(length);
  count = std::clamp(std::max(count, pages_.size()), size_t{1}, size_t{kMaxPages});
  pages_.resize(count);

  [[maybe_unused]] static const int registered = std::atexit(ReleaseFonts);
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      Append, &pdf, kPaperWidth * kPointsPerInch, kPaperLength * kPointsPerInch);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "atlas16");
  cairo_t* cr = cairo_create(surface);
  // Everything is drawn in the printer's dots.
  cairo_scale(cr, kPointsPerInch / model_.dpiX, kPointsPerInch / model_.dpiY);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (Page& page : pages_) {
    if (!page.dots.empty()) {
      cairo_surface_t* dots =
          cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(page.dots.data()),
                                              CAIRO_FORMAT_A1, model_.paperWidth, length, stride_);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(dots);
      // Each dot stays one sharp dot at any scale.
      cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
      cairo_surface_destroy(dots);
      std::vector<uint32_t>().swap(page.dots);
    }
    for (const Run& run : page.runs) DrawRun(cr, run.text, run.x, run.y, run.grid);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? pdf : std::string();
}
