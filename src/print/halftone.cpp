/*
 * Builds the dot patterns that stand for grey levels on the printers. The cells are drawn as text
 * and converted to dot bytes at compile time; a set-up operation then allocates lists of pointers
 * into them, one list per dot row and phase, which HalftoneDots indexes by level. Only one
 * halftone exists at a time, held in the shared globals, and it must be set up before a driver
 * prints and released with FreeHalftone.
 */
#include "print/halftone.h"

#include "platform/dos/errors.h"

int16_t halftoneLevels = 0;
int16_t cellRows = 0;
int16_t cellCols = 3;
const uint8_t** halftoneRows[kMaxCellRows][2] = {};

namespace {

// Cells written as dot rows "phase 0 / phase 1", rows separated by "|", # a dot; turned into
// dot bytes level by level, row by row, phase 0 before phase 1.
template <int Levels, int Rows>
struct CellData {
  uint8_t dots[Levels][Rows][2][3] = {};

  // Runs at compile time, so a drawing with more dots than the array holds stops the build, while
  // missing dots stay 0.
  consteval explicit CellData(const char* const (&cells)[Levels]) {
    for (int l = 0; l < Levels; ++l) {
      int i = 0;
      for (const char* s = cells[l]; *s; ++s) {
        if (*s != '#' && *s != '.') continue;
        // The running dot number gives the position: dot 7 is row 7 / 6 = 1, phase 7 / 3 % 2 = 0,
        // column 7 % 3 = 1.
        dots[l][i / 6][i / 3 % 2][i % 3] = *s == '#';
        ++i;
      }
    }
  }
};

constexpr const char* kLaserCells[14] = {
    "... / ... | ... / ... | ... / ... | ... / ...",
    "... / ... | ... / ... | ... / .#. | ... / ...",
    "... / ... | .#. / ... | ... / .#. | ... / ...",
    "... / .#. | .#. / ... | ... / .#. | .#. / ...",
    ".#. / ... | ... / #.# | #.# / ... | ... / .#.",
    "... / .#. | .#. / #.# | #.# / .#. | .#. / ...",
    "#.# / ... | .#. / #.# | #.# / .#. | ... / #.#",
    ".#. / #.# | #.# / .#. | .#. / #.# | #.# / .#.",
    "#.# / .#. | .#. / ### | ### / .#. | .#. / #.#",
    ".#. / .#. | ### / ### | ### / ### | .#. / .#.",
    "#.# / .#. | ### / ### | ### / ### | .#. / #.#",
    ".## / ##. | ### / ### | ### / ### | ##. / .##",
    "### / #.# | ### / ### | ### / ### | #.# / ###",
    "### / ### | ### / ### | ### / ### | ### / ###",
};
constexpr const char* kDotMatrixCells[9] = {
    "... / ... | ... / ... | ... / ...", "... / ... | ... / .#. | ... / ...",
    "... / ... | ..# / #.. | ... / ...", "... / ... | .#. / .#. | ... / ...",
    ".#. / ... | ... / #.# | .#. / ...", ".#. / ... | .#. / ### | .#. / ...",
    ".#. / #.# | .#. / .#. | #.# / .#.", ".#. / #.# | #.# / .#. | .#. / #.#",
    "### / ### | ### / ### | ### / ###",
};
// A level can rely on its neighbours: in "#.. / ..#" the right dot of a phase 1 pixel touches the
// left dot of the phase 0 pixel after it.
constexpr const char* kThinkJetCells[8] = {
    "... / ...", ".#. / ...", "#.. / ..#", ".#. / .#.",
    "##. / .#.", "##. / .##", "##. / ###", "### / ###",
};

constexpr CellData<14, 4> kLaser(kLaserCells);
constexpr CellData<9, 3> kDotMatrix(kDotMatrixCells);
constexpr CellData<8, 1> kThinkJet(kThinkJetCells);

template <int Levels, int Rows>
int16_t Setup(const CellData<Levels, Rows>& cells) {
  // Releases the previous halftone first; otherwise its lists would leak, and a four-row laser set
  // followed by a one-row ThinkJet set would leave rows 1 to 3 filled.
  FreeHalftone();
  halftoneLevels = Levels;
  cellRows = Rows;
  cellCols = 3;
  for (int r = 0; r < Rows; ++r) {
    for (int p = 0; p < 2; ++p) {
      auto** list = static_cast<const uint8_t**>(DosAlloc(sizeof(const uint8_t*) * Levels));
      if (!list) {
        FreeHalftone();
        return -1;
      }
      // The list is allocated but the dots it points to are static, so FreeHalftone frees the
      // lists alone.
      for (int l = 0; l < Levels; ++l) list[l] = cells.dots[l][r][p];
      halftoneRows[r][p] = list;
    }
  }
  return 0;
}

}  // namespace

int16_t SetupHalftoneLaser() {
  return Setup(kLaser);
}

int16_t SetupHalftoneDotMatrix() {
  return Setup(kDotMatrix);
}

int16_t SetupHalftoneThinkJet() {
  return Setup(kThinkJet);
}

void FreeHalftone() {
  for (auto& row : halftoneRows) {
    for (auto& list : row) {
      DosFree(list);
      list = nullptr;
    }
  }
  // With no levels and no rows the globals describe an empty halftone; HalftoneDots must not be
  // called again until the next set-up.
  halftoneLevels = 0;
  cellRows = 0;
}
