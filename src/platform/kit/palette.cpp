/*
 * Keeps the 16 palette registers and turns register values into RGB. Changes to the entries mark
 * the screen dirty so that it is shown again.
 */
#include "platform/kit/palette.h"

#include <algorithm>
#include <array>

#include "platform/ega/planes.h"

namespace {

using Palette = std::array<uint8_t, kPaletteSize>;

constexpr Palette kDefaultPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

Palette entries = kDefaultPalette;

}  // namespace

void WritePalette(int first, int last, const int16_t* table) {
  // Indices outside the palette are skipped without shifting the table: with first = -2, entry 0
  // comes from table[2].
  for (int i = std::max(first, 0); i <= std::min(last, kPaletteSize - 1); ++i) {
    entries[i] = static_cast<uint8_t>(table[i - first] & 0x3F);
  }
  EgaMarkDirty();  // the screen looks different although its memory did not change
}

uint8_t PaletteEntry(int index) {
  return entries[index & (kPaletteSize - 1)];
}

void DefaultPalette() {
  entries = kDefaultPalette;
  EgaMarkDirty();
}

uint32_t EgaColorRgb(uint8_t reg) {
  auto channel = [reg](int primary, int secondary) {
    return ((reg & primary) ? 0xAAu : 0u) + ((reg & secondary) ? 0x55u : 0u);
  };
  // 0x14 has primary red and secondary green, giving 0xAA5500.
  return channel(0x04, 0x20) << 16 | channel(0x02, 0x10) << 8 | channel(0x01, 0x08);
}
