/*
 * Checks the arithmetic that chooses the window's first size, without opening a window. StartSize
 * weighs the look asked for, the size of one step, the remembered window and the room on the
 * screen: a given scale beats a saved size, and a saved size counts only when its aspect matches
 * the look. FitSize is checked on its own for shrinking a size in its shape.
 */
#include "platform/sdl/window_size.h"

#include <gtest/gtest.h>

#include <ostream>

// Googletest finds this through the type of its argument, so it stands outside the unnamed
// namespace.
void PrintTo(const Size& s, std::ostream* os) {
  *os << s.w << " x " << s.h;
}

namespace {

constexpr Size k43{640, 480};
constexpr Size kSquare{640, 350};
// 1280 x 1024 with a panel and a title bar; 1024 x 768 likewise.
constexpr Size kSxga{1280, 995};
constexpr Size kXga{1024, 740};

// A scale of 0 means none was given: the look then holds scale 1 with scaleGiven off, so a saved
// size may be used.
WindowLook Look(Aspect aspect, int scale = 0) {
  WindowLook look;
  look.aspect = aspect;
  look.scale = scale ? scale : 1;
  look.scaleGiven = scale != 0;
  return look;
}

TEST(WindowSize, FittedToTheScreenForItsAspect) {
  // Shrinking goes by the tighter side: 1000 x 2000 in a height of 740 becomes 370 x 740, and 640
  // x 480 in 600 x 400 becomes 533 x 400.
  struct Case {
    const char* name;
    WindowLook look;
    std::optional<WindowState> saved;
    Size room;
    Size expected;
  } cases[] = {
      {"first run", Look(Aspect::FourThree), std::nullopt, kSxga, k43},
      {"saved size kept", Look(Aspect::FourThree), WindowState{900, 700}, kSxga, {900, 700}},
      {"saved larger than the screen: shrunk in its shape",
       Look(Aspect::FourThree),
       WindowState{2880, 2160},
       kSxga,
       {1280, 960}},
      {"saved too tall", Look(Aspect::FourThree), WindowState{1000, 2000}, kXga, {370, 740}},
      {"saved for square pixels, run at 4:3: not used", Look(Aspect::FourThree),
       WindowState{640, 350, false, Aspect::Square}, kSxga, k43},
      {"saved at 4:3, run with square pixels: not used", Look(Aspect::Square),
       WindowState{1280, 960}, kSxga, kSquare},
      {"saved for square pixels, run so",
       Look(Aspect::Square),
       WindowState{1280, 700, false, Aspect::Square},
       kSxga,
       {1280, 700}},
      {"scale 2 wins over the saved size",
       Look(Aspect::FourThree, 2),
       WindowState{900, 700},
       kSxga,
       {1280, 960}},
      {"scale 3 too large: the largest whole step that fits",
       Look(Aspect::FourThree, 3),
       std::nullopt,
       kSxga,
       {1280, 960}},
      {"scale 3 of square pixels", Look(Aspect::Square, 3), std::nullopt, kSxga, {1280, 700}},
      {"scale 2 on a small screen: once", Look(Aspect::FourThree, 2), std::nullopt, kXga, k43},
      {"not even once fits", Look(Aspect::FourThree, 2), std::nullopt, {600, 400}, {533, 400}},
      {"no room known: as asked", Look(Aspect::FourThree, 3), std::nullopt, {0, 0}, {1920, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Size shape = c.look.aspect == Aspect::FourThree ? k43 : kSquare;
    EXPECT_EQ(StartSize(c.look, shape, c.saved, c.room), c.expected);
  }
}

TEST(WindowSize, FitKeepsTheShapeAndExactSides) {
  EXPECT_EQ(FitSize({2560, 1920}, {1280, 960}), (Size{1280, 960}));
  EXPECT_EQ(FitSize({800, 600}, {1280, 960}), (Size{800, 600}));
  // In proportion the height would fall to a fiftieth of a pixel; no side may drop below 1.
  EXPECT_EQ(FitSize({5000, 1}, {100, 100}), (Size{100, 1}));
}

}  // namespace
