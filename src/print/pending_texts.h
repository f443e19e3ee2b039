#pragma once

#include <cstdint>

// The loaded text items as the print options read them, until the text item loader lands.
inline constexpr int kMaxTextItems = 24;
inline constexpr int kTextLabelLength = 32;
inline constexpr int kTextHeadingLength = 70;

struct TextItem {
  char label[kTextLabelLength];      // NUL-padded, not terminated when full
  char heading[kTextHeadingLength];  // NUL-padded, not terminated when full
};

extern TextItem textItems[kMaxTextItems];
extern int16_t textItemCount;
