/*
 * Turns screen colours into the grey levels the printers and file writers use. GreyTable picks a
 * fixed table by output and map type, and BuildGreyMap combines it with the palette in
 * shownPalette to fill greyOfColour. RowLevels then reads a screen row and replaces each colour
 * index by its entry there, so BuildGreyMap has to run before the first row is read, and again
 * after the palette, output or map type changes.
 */
#include "print/grey_map.h"

#include "print/screen_capture.h"
#include "script/image_commands.h"
#include "script/mapgroups.h"

int16_t greyOfColour[16];

namespace {

// Brightness of each palette bit: blue, green, red, then the secondary blue, green, red.
constexpr int16_t kBrightnessWeights[6] = {200, 402, 152, 100, 201, 76};

// Entries of palette value, level and a zero byte; a byte of 0x80 or more ends a table.
constexpr uint8_t kEnd = 0x80;

// Laser levels run from 0 to 13, one for each of the 14 cells of the laser halftone; a higher
// number here would print as the solid cell, because HalftoneDots clamps it.
constexpr uint8_t kLaserOther[] = {0x37, 0,  0, 0x24, 13, 0, 0x13, 2,  0, 0x2E, 5, 0,
                                   0x0B, 3,  0, 0x1B, 1,  0, 0x00, 13, 0, 0x03, 0, 0,
                                   0x02, 10, 0, 0x01, 10, 0, 0x27, 6,  0, kEnd};
constexpr uint8_t kLaserTopo[] = {0x24, 7,  0, 0x2E, 5, 0, 0x3E, 4,  0, 0x37, 3,  0, 0x3A, 2,  0,
                                  0x02, 1,  0, 0x1B, 0, 0, 0x0B, 7,  0, 0x03, 0,  0, 0x00, 13, 0,
                                  0x10, 10, 0, 0x13, 2, 0, 0x01, 10, 0, 0x38, 13, 0, kEnd};
constexpr uint8_t kLaserStat[] = {0x03, 0,  0, 0x13, 0, 0, 0x1B, 1, 0, 0x3F, 0, 0, 0x00, 13, 0,
                                  0x24, 10, 0, 0x29, 6, 0, 0x0B, 4, 0, 0x1A, 3, 0, 0x37, 2,  0,
                                  0x3A, 1,  0, 0x26, 3, 0, 0x07, 4, 0, kEnd};
// The dot matrix halftone has nine cells, so levels here stay within 0 to 8.
constexpr uint8_t kDotOther[] = {0x37, 0, 0, 0x24, 8, 0, 0x13, 2, 0, 0x2E, 6, 0,
                                 0x0B, 4, 0, 0x1B, 1, 0, 0x00, 8, 0, 0x03, 0, 0,
                                 0x02, 6, 0, 0x01, 6, 0, 0x27, 6, 0, kEnd};
constexpr uint8_t kDotTopo[] = {0x24, 5, 0, 0x2E, 4, 0, 0x3E, 3, 0, 0x37, 3, 0, 0x3A, 2, 0,
                                0x02, 1, 0, 0x1B, 0, 0, 0x0B, 6, 0, 0x03, 0, 0, 0x00, 8, 0,
                                0x10, 7, 0, 0x13, 2, 0, 0x01, 7, 0, 0x38, 8, 0, kEnd};
constexpr uint8_t kDotStat[] = {0x03, 0, 0, 0x13, 0, 0, 0x1B, 0, 0, 0x3F, 0, 0, 0x00, 8, 0,
                                0x24, 7, 0, 0x29, 4, 0, 0x0B, 3, 0, 0x1A, 2, 0, 0x37, 1, 0,
                                0x3A, 4, 0, 0x26, 2, 0, 0x07, 5, 0, kEnd};
// The ThinkJet halftone has eight cells, so levels here stay within 0 to 7.
constexpr uint8_t kJetOther[] = {0x37, 0, 0, 0x24, 7, 0, 0x13, 2, 0, 0x2E, 6, 0,
                                 0x0B, 3, 0, 0x1B, 1, 0, 0x00, 7, 0, 0x03, 0, 0,
                                 0x02, 5, 0, 0x01, 6, 0, 0x27, 4, 0, kEnd};
constexpr uint8_t kJetTopo[] = {0x24, 5, 0, 0x2E, 4, 0, 0x3E, 3, 0, 0x37, 3, 0, 0x3A, 2, 0,
                                0x02, 1, 0, 0x1B, 0, 0, 0x0B, 6, 0, 0x03, 0, 0, 0x00, 7, 0,
                                0x10, 6, 0, 0x13, 1, 0, 0x01, 6, 0, 0x38, 6, 0, kEnd};
constexpr uint8_t kJetStat[] = {0x03, 0, 0, 0x13, 0, 0, 0x1B, 0, 0, 0x3F, 0, 0, 0x00, 7, 0,
                                0x24, 6, 0, 0x29, 4, 0, 0x0B, 3, 0, 0x1A, 2, 0, 0x37, 1, 0,
                                0x3A, 2, 0, 0x26, 3, 0, 0x07, 5, 0, kEnd};
constexpr uint8_t kTiffOther[] = {0x37, 0,  0, 0x24, 15, 0, 0x13, 3,  0, 0x2E, 8, 0,
                                  0x0B, 6,  0, 0x1B, 1,  0, 0x00, 15, 0, 0x03, 0, 0,
                                  0x02, 12, 0, 0x01, 12, 0, 0x27, 10, 0, kEnd};
constexpr uint8_t kTiffTopo[] = {0x24, 11, 0, 0x2E, 9, 0, 0x3E, 7,  0, 0x37, 5,  0, 0x3A, 3,  0,
                                 0x02, 1,  0, 0x1B, 0, 0, 0x0B, 10, 0, 0x03, 0,  0, 0x00, 15, 0,
                                 0x10, 12, 0, 0x13, 2, 0, 0x01, 10, 0, 0x38, 13, 0, kEnd};
constexpr uint8_t kTiffStat[] = {0x03, 0,  0, 0x1B, 1,  0, 0x13, 0, 0, 0x3F, 0, 0, 0x00, 15, 0,
                                 0x24, 13, 0, 0x29, 10, 0, 0x0B, 7, 0, 0x1A, 4, 0, 0x37, 2,  0,
                                 0x3A, 3,  0, 0x26, 5,  0, 0x07, 7, 0, kEnd};

// By output, then other map types, topo, stat.
constexpr const uint8_t* kTables[4][3] = {
    {kLaserOther, kLaserTopo, kLaserStat},
    {kDotOther, kDotTopo, kDotStat},
    {kJetOther, kJetTopo, kJetStat},
    {kTiffOther, kTiffTopo, kTiffStat},
};

// Adds the weights of the set bits 0 to 5 and ignores higher bits. Value 0x24 has bits 2 and 5 set
// and gives 152 + 76 = 228; 0x3F gives the maximum, 1131.
int16_t Brightness(int16_t value) {
  int16_t sum = 0;
  for (int bit = 0; bit < 6; ++bit) {
    if (value & (1 << bit)) sum = static_cast<int16_t>(sum + kBrightnessWeights[bit]);
  }
  return sum;
}

// The level the table gives a palette value, or -1 when it has no entry for it.
int16_t TableLevel(const uint8_t* table, int16_t value) {
  // Steps over whole entries, so only palette values are compared with the end mark. A table
  // without the mark would be read past its end.
  for (const uint8_t* e = table; *e < kEnd; e += 3) {
    if (e[0] == value) return e[1];
  }
  return -1;
}

}  // namespace

const uint8_t* GreyTable(GreyOutput output, int16_t mapType) {
  // Any map type other than topo and stat, known or not, takes the first column.
  int kind = mapType == kMapTopo ? 1 : mapType == kMapStat ? 2 : 0;
  // The rows of kTables must stay in the order of the GreyOutput enumerators, since the enumerator
  // is used as the index.
  return kTables[static_cast<int>(output)][kind];
}

// Colours whose palette value is in the table take its level. The rest are sorted by brightness
// and spread evenly over the levels, the brightest getting 0, which is white.
void BuildGreyMap(int16_t levels, const uint8_t* table) {
  struct Unmatched {
    int16_t colour;
    int16_t value;
    int16_t brightness;
  };
  // Only colours 1 to 14 can land here, so 14 places are enough even when the table matches none
  // of them.
  Unmatched list[14];
  int n = 0;
  // Colour 0 is always solid and colour 15 always white, whatever their palette values are.
  greyOfColour[0] = static_cast<int16_t>(levels - 1);
  greyOfColour[15] = 0;
  for (int16_t c = 1; c <= 14; ++c) {
    int16_t value = shownPalette[c];
    int16_t level = TableLevel(table, value);
    if (level >= 0) {
      greyOfColour[c] = level;
    } else {
      list[n++] = {c, value, Brightness(value)};
    }
  }
  // Brightest first; neighbours swap only when strictly darker, so equal ones keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      if (list[i].brightness < list[i + 1].brightness) {
        Unmatched t = list[i];
        list[i] = list[i + 1];
        list[i + 1] = t;
        swapped = true;
      }
    }
  }
  int steps[14];
  int distinct = 0;
  for (int i = 0; i < n; ++i) {
    // Neighbours with the same palette value share a step, so colours that look alike on the
    // screen also print alike.
    if (i > 0 && list[i].value != list[i - 1].value) ++distinct;
    steps[i] = distinct;
  }
  // Turns the last step number into the number of steps. With an empty list it stays 0, but then
  // the loop that divides by it does not run.
  if (n > 0) ++distinct;
  for (int i = 0; i < n; ++i) {
    // Adding 0.5 before the cast rounds to the nearest level. With 14 levels and three distinct
    // values the steps 0, 1 and 2 become 0, 5 (from 4.67) and 9 (from 9.33).
    double level = static_cast<double>(steps[i]) * levels / distinct + 0.5;
    greyOfColour[list[i].colour] = static_cast<int16_t>(level);
  }
}

void RowLevels(int16_t y, uint8_t* levels) {
  ReadScreenRow(y, levels);
  // The buffer holds colour indices until this loop replaces them in place, so each index must be
  // below 16 and the loop must run just once per row read.
  for (int16_t x = 0; x < kCaptureWidth; ++x)
    levels[x] = static_cast<uint8_t>(greyOfColour[levels[x]]);
}
