#pragma once

#include <cstdint>

// The halftone prepared by a set-up operation below: each screen pixel prints as a cell
// of cellCols dots across and cellRows dot rows down.
inline constexpr int kMaxCellRows = 16;
extern int16_t halftoneLevels;
extern int16_t cellRows;
extern int16_t cellCols;
// halftoneRows[r][phase][level]: the cellCols dots (0 or 1, left to right) of dot row r of a
// level's cell; null beyond cellRows.
extern const uint8_t** halftoneRows[kMaxCellRows][2];

// The dots of dot row r of the cell of the pixel at x, y of a level: neighbouring pixels take
// the two phases, so flat areas print a checkerboard of the two patterns.
inline const uint8_t* HalftoneDots(int x, int y, int level, int r) {
  if (level >= halftoneLevels) level = halftoneLevels - 1;  // a grey map made for more levels
  return halftoneRows[r][(x ^ y) & 1][level];
}

// Halftone cells: 0, or -1 when memory runs out (what was built is released).
int16_t SetupHalftoneLaser();
int16_t SetupHalftoneDotMatrix();
int16_t SetupHalftoneThinkJet();
void FreeHalftone();
