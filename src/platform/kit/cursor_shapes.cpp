/*
 * Turns text drawings of the pointers into pairs of bit masks at compile time and hands them out
 * by style. Make converts each drawing together with its hot spot, and CursorShapeOf returns a
 * reference to one of the resulting constants.
 */
#include "platform/kit/cursor.h"

namespace {

// Rows of 16 pixels: '#' black, '-' white, anything else shows what is below.
using Drawing = const char* const[16];

// Each row starts fully transparent, with andMask 0xFFFF and colorMask 0. Both '#' and '-' clear
// the AND bit, and only '-' sets the colour bit. The row "#-#............." therefore gives
// andMask 0x1FFF and colorMask 0x4000.
constexpr CursorShape Make(int hotX, int hotY, Drawing rows) {
  CursorShape s{static_cast<int16_t>(hotX), static_cast<int16_t>(hotY), {}, {}};
  for (int y = 0; y < 16; ++y) {
    uint16_t andMask = 0xFFFF;
    uint16_t colorMask = 0;
    for (int x = 0; x < 16 && rows[y][x]; ++x) {
      // Column 0 maps to bit 15 and column 15 to bit 0, the leftmost-first order that CursorShape
      // requires.
      uint16_t bit = static_cast<uint16_t>(0x8000 >> x);
      if (rows[y][x] == '#' || rows[y][x] == '-') andMask &= static_cast<uint16_t>(~bit);
      if (rows[y][x] == '-') colorMask |= bit;
    }
    s.andMask[y] = andMask;
    s.colorMask[y] = colorMask;
  }
  return s;
}

constexpr Drawing kArrow = {
    "#...............", "##..............", "#-#.............", "#--#............",
    "#---#...........", "#----#..........", "#-----#.........", "#------#........",
    "#-------#.......", "#--------#......", "#-----#####.....", "#--#--#.........",
    "#-#.#--#........", "##..#--#........", "#....#--#.......", "......##........",
};

constexpr Drawing kCross = {
    "......###.......", "......#-#.......", "......#-#.......", "......#-#.......",
    "......#-#.......", "......#-#.......", "#######-#######.", "#-------------#.",
    "#######-#######.", "......#-#.......", "......#-#.......", "......#-#.......",
    "......#-#.......", "......#-#.......", "......###.......", "................",
};

// An up and down arrow: the thumb of a scroll bar is being dragged.
constexpr Drawing kDrag = {
    ".......#........", "......#-#.......", ".....#---#......", "....#-----#.....",
    "...#-------#....", "...####-####....", "......#-#.......", "......#-#.......",
    "......#-#.......", "...####-####....", "...#-------#....", "....#-----#.....",
    ".....#---#......", "......#-#.......", ".......#........", "................",
};

constexpr Drawing kHourglass = {
    "###############.", "#-------------#.", ".#-----------#..", "..#---------#...",
    "...#-------#....", "....#-----#.....", ".....#---#......", "......#-#.......",
    ".....#---#......", "....#--#--#.....", "...#---#---#....", "..#---###---#...",
    ".#---#####---#..", "#---#######---#.", "###############.", "................",
};

// The hot spot is the arrow's tip in the top left corner.
constexpr CursorShape kArrowShape = Make(0, 0, kArrow);
// The cross is 15 pixels wide and high, so 7, 7 is its exact centre; column and row 15 stay
// transparent.
constexpr CursorShape kCrossShape = Make(7, 7, kCross);
constexpr CursorShape kDragShape = Make(7, 7, kDrag);
constexpr CursorShape kBusyShape = Make(7, 7, kHourglass);

}  // namespace

const CursorShape& CursorShapeOf(int style) {
  switch (style) {
    case kCursorCross:
      return kCrossShape;
    case kCursorDrag:
      return kDragShape;
    case kCursorBusy:
      return kBusyShape;
    // Also covers kCursorArrow itself, so an unknown style still yields a usable shape.
    default:
      return kArrowShape;
  }
}
