#pragma once

#include <cstdint>

// The loaded text items as the print options read them, until the text item loader lands.
inline constexpr int kMaxTextItems = 24;
inline constexpr int kTextLabelSize = 32;
inline constexpr int kTextHeadingSize = 70;

struct TextItem {
  char label[kTextLabelSize];      // NUL-padded, not terminated when full
  char heading[kTextHeadingSize];  // NUL-padded, not terminated when full
};

extern TextItem textItems[kMaxTextItems];
extern int16_t textItemCount;
