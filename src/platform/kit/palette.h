#pragma once

#include <cstdint>

inline constexpr int kPaletteSize = 16;

// Loads entries first..last from table[0..]: EGA palette register values (bit 0 blue, 1 green,
// 2 red, 3-5 the secondary blue, green and red).
void WritePalette(int first, int last, const int16_t* table);
uint8_t PaletteEntry(int index);
// The standard 16-colour palette (InitGrafix loads it).
void DefaultPalette();
// 0xRRGGBB of a register value: each primary bit adds 0xAA, each secondary bit 0x55.
uint32_t EgaColorRgb(uint8_t reg);
