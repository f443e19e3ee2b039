#pragma once

#include <string>

// The window's title: what is shown first, then the program ("Utah — atlas16"); a passing note
// (where a screenshot went) takes the place of what is shown.
std::string WindowTitle(const std::string& shown, const std::string& note);
