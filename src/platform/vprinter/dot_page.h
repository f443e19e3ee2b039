#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vprinter/print_decode.h"

// The paper of a preview: dots that grow the sheet as they land, and text in the kit's font.
class DotPage : public PrintSheet {
 public:
  // Dots past this are dropped: a few pages of any of the printers, at most 8 MB of dots.
  static constexpr int kMaxWidth = 4096;
  static constexpr int kMaxHeight = 16384;

  void Dot(int x, int y) override;
  // A character cell of the kit's font with its top left at x, y, each pixel scaled.
  void Char(uint8_t c, int x, int y, const TextGrid& grid) override;

  int width() const { return width_; }
  int height() const { return static_cast<int>(rows_.size()); }
  // A black and white PNG of the sheet, at least one pixel.
  bool WritePng(const std::string& path, std::string* error) const;

 private:
  std::vector<std::vector<uint8_t>> rows_;  // 8 dots a byte, bit 7 the leftmost; 1 = ink
  int width_ = 0;
};
