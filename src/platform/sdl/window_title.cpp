/*
 * Builds the window title; when both texts are empty, only the program's name remains.
 */
#include "platform/sdl/window_title.h"

std::string WindowTitle(const std::string& shown, const std::string& note) {
  const std::string& first = note.empty() ? shown : note;
  return first.empty() ? "atlas16" : first + " \u2014 atlas16";
}
