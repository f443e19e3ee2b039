/*
 * Keeps ink as rows that each reach only to their own rightmost dot, so blank paper costs little.
 * Dot is the sole way in and grows the sheet, Glyph draws through it, and At and WritePng treat
 * whatever a row lacks as blank.
 */
#include "dot_page.h"

#include "platform/kit/text.h"
#include "platform/png_screenshot.h"

void DotPage::Dot(int x, int y) {
  if (x < 0 || y < 0 || x >= kMaxWidth || y >= kMaxHeight) return;
  if (y >= height()) rows_.resize(static_cast<size_t>(y) + 1);
  std::vector<uint8_t>& row = rows_[static_cast<size_t>(y)];
  if (x >= static_cast<int>(row.size())) row.resize(static_cast<size_t>(x) + 1);
  row[static_cast<size_t>(x)] = 1;
  if (x >= width_) width_ = x + 1;
}

void DotPage::Glyph(uint8_t c, int x, int y, int scaleX, int scaleY) {
  const uint8_t* rows = GlyphRows(c);
  for (int r = 0; r < kCharHeight; ++r) {
    for (int k = 0; k < kCharWidth; ++k) {
      // The top bit is the leftmost pixel: k of 0 tests 80, k of 2 tests 20.
      if (!(rows[r] & (0x80 >> k))) continue;
      for (int dy = 0; dy < scaleY; ++dy) {
        for (int dx = 0; dx < scaleX; ++dx) Dot(x + k * scaleX + dx, y + r * scaleY + dy);
      }
    }
  }
}

bool DotPage::At(int x, int y) const {
  if (x < 0 || y < 0 || y >= height()) return false;
  const std::vector<uint8_t>& row = rows_[static_cast<size_t>(y)];
  return x < static_cast<int>(row.size()) && row[static_cast<size_t>(x)];
}

bool DotPage::WritePng(const std::string& path, std::string* error) const {
  // A page without dots still gives a one-pixel white picture, as a PNG cannot have a zero width
  // or height.
  int w = width_ > 0 ? width_ : 1;
  int h = height() > 0 ? height() : 1;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xFFFFFFFF);
  for (int y = 0; y < height(); ++y) {
    const std::vector<uint8_t>& row = rows_[static_cast<size_t>(y)];
    for (size_t x = 0; x < row.size(); ++x) {
      if (row[x]) pixels[static_cast<size_t>(y) * w + x] = 0xFF000000;
    }
  }
  return ::WritePng(path, pixels, w, h, error);
}
