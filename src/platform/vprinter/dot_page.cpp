/*
 * Collects a decoded print job as a one-bit bitmap and saves it as a PNG. Char breaks a glyph into
 * calls of Dot, and Dot alone grows the rows, each no longer than its rightmost dot needs.
 * WritePng then pads these uneven rows to one common width.
 */
#include "platform/vprinter/dot_page.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kit/text.h"
#include "platform/replace_file.h"

void DotPage::Dot(int x, int y) {
  if (x < 0 || y < 0 || x >= kMaxWidth || y >= kMaxHeight) return;
  if (y >= height()) rows_.resize(static_cast<size_t>(y) + 1);
  std::vector<uint8_t>& row = rows_[static_cast<size_t>(y)];
  size_t byte = static_cast<size_t>(x) / 8;
  if (byte >= row.size()) row.resize(byte + 1);
  // The shift binds tighter than the or: x = 10 sets 0x20 in byte 1.
  row[byte] = static_cast<uint8_t>(row[byte] | 0x80 >> (x & 7));
  if (x >= width_) width_ = x + 1;
}

void DotPage::Char(uint8_t c, int x, int y, const TextGrid& grid) {
  const int scaleX = grid.scaleX, scaleY = grid.scaleY;
  const uint8_t* rows = GlyphRows(c);
  for (int r = 0; r < kCharHeight; ++r) {
    for (int k = 0; k < kCharWidth; ++k) {
      if (!(rows[r] & (0x80 >> k))) continue;
      for (int dy = 0; dy < scaleY; ++dy) {
        for (int dx = 0; dx < scaleX; ++dx) Dot(x + k * scaleX + dx, y + r * scaleY + dy);
      }
    }
  }
}

bool DotPage::WritePng(const std::string& path, std::string* error) const {
  ReplacementFile file(path);
  FILE* f = file.get();
  if (!f) {
    *error = strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null too, so png_jmpbuf is reached only with a valid struct.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "cannot write the PNG";
    return false;
  }
  png_init_io(png, f);
  int w = width_ > 0 ? width_ : 1;
  int h = height() > 0 ? height() : 1;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_invert_mono(png);  // grey 0 is black: ink
  // Since width_ is one past the rightmost dot, no row is longer than this buffer: 10 dots need 2
  // bytes.
  std::vector<uint8_t> line(static_cast<size_t>(w + 7) / 8);
  for (int y = 0; y < h; ++y) {
    // Rows may be shorter than the buffer, so without clearing it the previous row's ink would
    // show through.
    std::fill(line.begin(), line.end(), 0);
    if (y < height()) {
      const std::vector<uint8_t>& row = rows_[static_cast<size_t>(y)];
      std::copy(row.begin(), row.end(), line.begin());
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (file.Commit()) return true;
  *error = strerror(errno);
  return false;
}
