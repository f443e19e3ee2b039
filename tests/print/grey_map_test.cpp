/*
 * Checks how the sixteen palette colours of a shown image turn into grey levels for printing. Each
 * test builds a palette, copies it into the global shownPalette, has GreyTable choose a table from
 * the output and map type, and lets BuildGreyMap fill greyOfColour, which is then compared with
 * literal levels. The palette and the result travel through globals, so the copy has to come
 * before the build. A palette value found in the table gets the table's level; the others are
 * spread over the levels by brightness. Higher levels are darker, 0 being white.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "print/grey_map.h"
#include "script/image_commands.h"
#include "script/mapgroups.h"

namespace {

// A palette where every colour from 1 to 14 is 0x37, which each "other map types" table maps to
// level 0, except the colours a case sets.
std::array<int16_t, 16> PaletteWith(const std::map<int, int16_t>& values) {
  std::array<int16_t, 16> p;
  // Colours a case leaves alone must match the table: an unmatched filler would count as one more
  // brightness step and shift the levels expected of the others.
  p.fill(0x37);
  // The keys index the array directly, so they have to lie in 0 to 15.
  for (auto [colour, value] : values) p[colour] = value;
  return p;
}

TEST(BuildGreyMap, Cases) {
  struct Case {
    const char* name;
    GreyOutput output;
    int16_t levels;
    std::map<int, int16_t> palette;
    // A colour from 1 to 14 that is missing here is expected at level 0, the level of the 0x37
    // filler. Unmatched colours get step x levels / steps + 0.5, cut to a whole number: with 14
    // levels and 3 steps, step 1 gives 5.17, so 5, and step 2 gives 9.83, so 9.
    std::map<int, int16_t> expected;  // colour -> level
  };
  const Case cases[] = {
      // 0x24 is dark red but the table says 13; 0x2E is bright yet 5.
      {"colours in the table", GreyOutput::LaserJet, 14, {{2, 0x24}, {6, 0x2E}}, {{2, 13}, {6, 5}}},
      // Unmatched, brightest first: 0x3F (1131), 0x04 (152), 0x08 (100): steps 0, 1, 2 of 3.
      {"unmatched by brightness",
       GreyOutput::LaserJet,
       14,
       {{3, 0x08}, {7, 0x3F}, {9, 0x04}},
       {{7, 0}, {9, 5}, {3, 9}}},
      // Colours of one palette value share a step; 1 x 9 / 2 + 0.5 = 5.
      {"a shared value shares its step",
       GreyOutput::DotMatrix,
       9,
       {{4, 0x08}, {5, 0x3F}, {12, 0x08}},
       {{5, 0}, {4, 5}, {12, 5}}},
      {"one unmatched value is white",
       GreyOutput::Tiff,
       16,
       {{4, 0x08}, {11, 0x08}},
       {{4, 0}, {11, 0}}},
      // Whatever the palette says, colour 0 is solid and colour 15 white.
      {"colours 0 and 15", GreyOutput::ThinkJet, 8, {{0, 0x3F}, {15, 0x00}}, {{0, 7}, {15, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<int16_t, 16> palette = PaletteWith(c.palette);
    // BuildGreyMap has no palette parameter and reads this global. All 16 entries are replaced, so
    // nothing of the previous case's palette is left.
    std::copy(palette.begin(), palette.end(), shownPalette);
    // kMapRegion stands for the "other map types" here, the tables in which 0x37 is level 0.
    BuildGreyMap(c.levels, GreyTable(c.output, kMapRegion));
    // Colours 0 and 15 stay out of the loop because their levels do not depend on the palette.
    for (int colour = 1; colour <= 14; ++colour) {
      auto e = c.expected.find(colour);
      EXPECT_EQ(greyOfColour[colour], e == c.expected.end() ? 0 : e->second) << "colour " << colour;
    }
    // Solid is the highest level the output has: 13 of 14, 8 of 9, 7 of 8 or 15 of 16. It is
    // checked in every case, also where colour 0 holds the 0x37 filler.
    EXPECT_EQ(greyOfColour[0], c.levels - 1);
    EXPECT_EQ(greyOfColour[15], 0);
  }
  ResetImageCommands();
}

// The map type chooses the table: 0x24 is 13 on LaserJet maps of other types, 7 on topo maps
// and 10 on stat maps.
TEST(BuildGreyMap, TableByMapType) {
  const struct {
    int16_t mapType;
    int16_t level;
  } cases[] = {{-1, 13}, {kMapWorld, 13}, {kMapState, 13}, {kMapTopo, 7}, {kMapStat, 10}};
  // One palette serves all the map types, so a change in the level of colour 2 can come only from
  // the table. The 0x37 filler is not level 0 on topo and stat maps, which does no harm as only
  // colour 2 is checked.
  std::array<int16_t, 16> palette = PaletteWith({{2, 0x24}});
  std::copy(palette.begin(), palette.end(), shownPalette);
  for (auto c : cases) {
    BuildGreyMap(14, GreyTable(GreyOutput::LaserJet, c.mapType));
    EXPECT_EQ(greyOfColour[2], c.level) << "map type " << c.mapType;
  }
  ResetImageCommands();
}

// Every level of the twelve grey tables: a colour whose palette value is in the table prints at
// the table's level.
TEST(BuildGreyMap, EveryLevelOfTheTwelveTables) {
  struct Entry {
    int16_t value;
    int16_t level;
  };
  struct Table {
    const char* name;
    GreyOutput output;
    int16_t mapType;
    // Entry i goes to colour i + 1, which leaves out colour 0 with its fixed level.
    std::vector<Entry> entries;  // at most 14: one colour each
  };
  const Table tables[] = {
      {"LaserJet, other map types",
       GreyOutput::LaserJet,
       kMapRegion,
       {{0x37, 0},
        {0x24, 13},
        {0x13, 2},
        {0x2E, 5},
        {0x0B, 3},
        {0x1B, 1},
        {0x00, 13},
        {0x03, 0},
        {0x02, 10},
        {0x01, 10},
        {0x27, 6}}},
      {"LaserJet, topo",
       GreyOutput::LaserJet,
       kMapTopo,
       {{0x24, 7},
        {0x2E, 5},
        {0x3E, 4},
        {0x37, 3},
        {0x3A, 2},
        {0x02, 1},
        {0x1B, 0},
        {0x0B, 7},
        {0x03, 0},
        {0x00, 13},
        {0x10, 10},
        {0x13, 2},
        {0x01, 10},
        {0x38, 13}}},
      {"LaserJet, stat",
       GreyOutput::LaserJet,
       kMapStat,
       {{0x03, 0},
        {0x13, 0},
        {0x1B, 1},
        {0x3F, 0},
        {0x00, 13},
        {0x24, 10},
        {0x29, 6},
        {0x0B, 4},
        {0x1A, 3},
        {0x37, 2},
        {0x3A, 1},
        {0x26, 3},
        {0x07, 4}}},
      {"dot matrix, other map types",
       GreyOutput::DotMatrix,
       kMapRegion,
       {{0x37, 0},
        {0x24, 8},
        {0x13, 2},
        {0x2E, 6},
        {0x0B, 4},
        {0x1B, 1},
        {0x00, 8},
        {0x03, 0},
        {0x02, 6},
        {0x01, 6},
        {0x27, 6}}},
      {"dot matrix, topo",
       GreyOutput::DotMatrix,
       kMapTopo,
       {{0x24, 5},
        {0x2E, 4},
        {0x3E, 3},
        {0x37, 3},
        {0x3A, 2},
        {0x02, 1},
        {0x1B, 0},
        {0x0B, 6},
        {0x03, 0},
        {0x00, 8},
        {0x10, 7},
        {0x13, 2},
        {0x01, 7},
        {0x38, 8}}},
      {"dot matrix, stat",
       GreyOutput::DotMatrix,
       kMapStat,
       {{0x03, 0},
        {0x13, 0},
        {0x1B, 0},
        {0x3F, 0},
        {0x00, 8},
        {0x24, 7},
        {0x29, 4},
        {0x0B, 3},
        {0x1A, 2},
        {0x37, 1},
        {0x3A, 4},
        {0x26, 2},
        {0x07, 5}}},
      {"ThinkJet, other map types",
       GreyOutput::ThinkJet,
       kMapRegion,
       {{0x37, 0},
        {0x24, 7},
        {0x13, 2},
        {0x2E, 6},
        {0x0B, 3},
        {0x1B, 1},
        {0x00, 7},
        {0x03, 0},
        {0x02, 5},
        {0x01, 6},
        {0x27, 4}}},
      {"ThinkJet, topo",
       GreyOutput::ThinkJet,
       kMapTopo,
       {{0x24, 5},
        {0x2E, 4},
        {0x3E, 3},
        {0x37, 3},
        {0x3A, 2},
        {0x02, 1},
        {0x1B, 0},
        {0x0B, 6},
        {0x03, 0},
        {0x00, 7},
        {0x10, 6},
        {0x13, 1},
        {0x01, 6},
        {0x38, 6}}},
      {"ThinkJet, stat",
       GreyOutput::ThinkJet,
       kMapStat,
       {{0x03, 0},
        {0x13, 0},
        {0x1B, 0},
        {0x3F, 0},
        {0x00, 7},
        {0x24, 6},
        {0x29, 4},
        {0x0B, 3},
        {0x1A, 2},
        {0x37, 1},
        {0x3A, 2},
        {0x26, 3},
        {0x07, 5}}},
      {"TIFF, other map types",
       GreyOutput::Tiff,
       kMapRegion,
       {{0x37, 0},
        {0x24, 15},
        {0x13, 3},
        {0x2E, 8},
        {0x0B, 6},
        {0x1B, 1},
        {0x00, 15},
        {0x03, 0},
        {0x02, 12},
        {0x01, 12},
        {0x27, 10}}},
      {"TIFF, topo",
       GreyOutput::Tiff,
       kMapTopo,
       {{0x24, 11},
        {0x2E, 9},
        {0x3E, 7},
        {0x37, 5},
        {0x3A, 3},
        {0x02, 1},
        {0x1B, 0},
        {0x0B, 10},
        {0x03, 0},
        {0x00, 15},
        {0x10, 12},
        {0x13, 2},
        {0x01, 10},
        {0x38, 13}}},
      {"TIFF, stat",
       GreyOutput::Tiff,
       kMapStat,
       {{0x03, 0},
        {0x1B, 1},
        {0x13, 0},
        {0x3F, 0},
        {0x00, 15},
        {0x24, 13},
        {0x29, 10},
        {0x0B, 7},
        {0x1A, 4},
        {0x37, 2},
        {0x3A, 3},
        {0x26, 5},
        {0x07, 7}}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // A fifteenth entry would land on colour 15, which is white whatever its value, and a
    // sixteenth would be written past the end of the palette.
    ASSERT_LE(t.entries.size(), 14u);
    // Colours beyond the entries stay 0x00, a value that each of the twelve tables lists, so they
    // add no brightness steps.
    std::array<int16_t, 16> palette{};
    for (size_t i = 0; i < t.entries.size(); ++i) palette[i + 1] = t.entries[i].value;
    std::copy(palette.begin(), palette.end(), shownPalette);
    // The count of 16 serves every output, since levels from a table are not scaled to it: 0x24 on
    // LaserJet is 13 here and also with the 14 levels used above.
    BuildGreyMap(16, GreyTable(t.output, t.mapType));
    for (size_t i = 0; i < t.entries.size(); ++i) {
      // For example, the second entry of the first table puts 0x24 in colour 2, which must come
      // out as 13.
      EXPECT_EQ(greyOfColour[i + 1], t.entries[i].level)
          << std::hex << "value " << t.entries[i].value;
    }
  }
  ResetImageCommands();
}

}  // namespace
