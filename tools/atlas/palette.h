#pragma once

#include <array>
#include <cstdint>

// The colour indexes of every atlas map. 0 and 15 stay black and white: the menu bar and the
// program's windows draw with them. The values were chosen for the printers' grey tables: land
// colours print light, the class colours of thematic maps print darker class by class.
enum AtlasColour : int {
  kBlack = 0,
  kWater = 1,
  kLandA = 2,  // also class 1
  kLandB = 3,
  kLandC = 4,
  kLandD = 5,
  kLandE = 6,
  kForeign = 7,  // land beyond the map's subject
  kCountyLine = 8,
  kRed = 9,  // capitals; also class 5
  kClass2 = 10,
  kClass4 = 11,
  kClass3 = 12,
  kTitle = 13,
  kSpare = 14,
  kWhite = 15,
};

inline constexpr std::array<uint8_t, 16> kAtlasPalette = {
    0x00, 0x1B, 0x37, 0x27, 0x17, 0x2F, 0x3E, 0x07, 0x38, 0x24, 0x26, 0x29, 0x0B, 0x01, 0x02, 0x3F,
};

inline constexpr int kLandColours[] = {kLandA, kLandB, kLandC, kLandD, kLandE};

// Thematic maps recolour the land colours as one light-to-dark scale of yellow, orange and red,
// the classes 1 to 5. None of those values is in the printers' tables for thematic maps, which
// grey such colours by brightness: the scale prints light to dark on every printer, below the
// lightest spare (14), which takes the white end. The colours a thematic map does not use are
// ones the tables name, so that they take no step of the scale.
inline constexpr std::array<uint8_t, 16> kThemePalette = {
    0x00, 0x1B, 0x3E, 0x2E, 0x34, 0x04, 0x20, 0x07, 0x38, 0x24, 0x26, 0x29, 0x0B, 0x01, 0x3B, 0x3F,
};
inline constexpr int kClassColours[] = {kLandA, kLandB, kLandC, kLandD, kLandE};
