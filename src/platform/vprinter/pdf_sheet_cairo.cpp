// The document through cairo.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/kit/codepage437.h"
#include "platform/kit/text.h"
#include "platform/vprinter/pdf_sheet.h"

namespace {

// Three bytes are the most needed, as code page 437 has no character above U+FFFF. U+00E9, for
// example, becomes C3 A9.
std::string Utf8(const std::string& text) {
  std::string out;
  for (char ch : text) {
    uint8_t c = static_cast<uint8_t>(ch);
    uint32_t u = c < 128 ? c : kCodePage437[c - 128];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | u >> 6));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | u >> 12));
      out.push_back(static_cast<char>(0x80 | (u >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
  return out;
}

// Cairo hands over the document piece by piece; closure is the string that collects it and must
// outlive the surface's finish.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Monospaced text whose characters advance one cell and stand as tall as the kit's glyphs.
void DrawRun(cairo_t* cr, const std::string& text, double x, double y, const TextGrid& grid) {
  // Measured at size 1, the advance of "M" tells how far to stretch the font sideways: an advance
  // of 0.6 and a cell of 24 dots give a scale of 40. Height is scaled on its own, and 0.6 stands
  // in when the font reports no advance, which avoids a division by zero.
  cairo_text_extents_t m;
  cairo_set_font_size(cr, 1);
  cairo_text_extents(cr, "M", &m);
  double height = kCharHeight * grid.scaleY;
  cairo_matrix_t font;
  cairo_matrix_init_scale(&font, grid.cellWidth / (m.x_advance > 0 ? m.x_advance : 0.6), height);
  cairo_set_font_matrix(cr, &font);
  // y is the top of the cell, while cairo places text by its baseline.
  cairo_move_to(cr, x, y + kCharAscent * grid.scaleY);
  cairo_show_text(cr, Utf8(text).c_str());
}

// Swaps the halves, then the pairs, then the neighbouring bits: 0x01 goes to 0x10, 0x40 and at
// last 0x80.
unsigned char Reversed(unsigned char b) {
  b = static_cast<unsigned char>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<unsigned char>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<unsigned char>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Dot rows (bit 7 the leftmost) as a 1-bit cairo image, which holds its first pixel in a
// word's low bit on a little-endian machine.
cairo_surface_t* DotImage(const std::vector<uint8_t>& dots, int width, int height, int stride) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
  // A failed surface has no pixels to fill; the caller destroys it like a good one.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  int imageStride = cairo_image_surface_get_stride(image);
  // The two strides may differ, so the shorter one keeps the copy inside both buffers.
  size_t row = static_cast<size_t>(std::min(stride, imageStride));
  for (int y = 0; y < height; ++y) {
    unsigned char* out = data + static_cast<size_t>(y) * static_cast<size_t>(imageStride);
    std::memcpy(out, dots.data() + static_cast<size_t>(y) * static_cast<size_t>(stride), row);
    if constexpr (std::endian::native == std::endian::little) {
      for (size_t i = 0; i < row; ++i) {
        out[i] = Reversed(out[i]);
      }
    }
  }
  // Cairo must be told that its pixels were changed directly, just as the flush had to come before
  // the change.
  cairo_surface_mark_dirty(image);
  return image;
}

// cairo and fontconfig keep the fonts they found for the life of the process; they give them
// back at its end.
void ReleaseFonts() {
  // Cairo goes first, because its cached fonts still hold fontconfig's data.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace

std::string PdfSheet::Write(const std::string& title) {
  // A static local is initialized once, so later documents do not register the handler again.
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
          DotImage(page.dots, model_.paperWidth, model_.grid.pageLength, stride_);
      // The image has its own copy, so the page's dots can go now: at 300 dots per inch they take
      // 320 x 3300 bytes, about 1 MB.
      std::vector<uint8_t>().swap(page.dots);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(dots);
      // Each dot stays one sharp dot at any scale.
      cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
      // Paints the black source through the set bits only and leaves the other dots of the paper
      // untouched.
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
      cairo_surface_destroy(dots);
    }
    for (const Run& run : page.runs) DrawRun(cr, run.text, run.x, run.y, run.grid);
    // Runs for a page without marks too, so blank pages keep their place in the document.
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing sends the rest of the document through Append, so pdf is complete and the status
  // final only after this.
  cairo_surface_finish(surface);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? pdf : std::string();
}
