#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The paper of a preview: dots that grow the sheet as they land, and text in the kit's font.
class DotPage {
 public:
  // Places past this are dropped: no printer output is wider or longer than a few pages.
  static constexpr int kMaxWidth = 8192;
  static constexpr int kMaxHeight = 65536;

  void Dot(int x, int y);
  // A character cell of the kit's font with its top left at x, y, each pixel scaled.
  void Glyph(uint8_t c, int x, int y, int scaleX, int scaleY);

  int width() const { return width_; }
  int height() const { return static_cast<int>(rows_.size()); }
  bool At(int x, int y) const;
  bool WritePng(const std::string& path, std::string* error) const;

 private:
  std::vector<std::vector<uint8_t>> rows_;  // one byte per dot, 1 = ink
  int width_ = 0;
};
