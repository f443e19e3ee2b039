/*
 * Checks that a window title puts the note, or else what is shown, before the program's name,
 * which stands alone when both are empty.
 */
#include "platform/sdl/window_title.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlWindowTitle, WhatIsShownComesFirst) {
  struct Case {
    const char* shown;
    const char* note;
    const char* title;
  } cases[] = {
      {"", "", "atlas16"},
      {"Population, 2016", "", "Population, 2016 \u2014 atlas16"},
      {"Utah", "saved /tmp/a.png", "saved /tmp/a.png \u2014 atlas16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(WindowTitle(c.shown, c.note), c.title);
  }
}

}  // namespace
