#pragma once

#include <ctime>
#include <string>

// atlas16-YYYY-MM-DD-HHMMSS.png; a second and later shot of the same second gets -2, -3, ...
std::string ScreenshotName(const std::tm& when, int shot);

// Saves the screen (as WriteScreenshot) under a new name of that form in the pictures folder, or
// in the current directory when there is none. Returns the path written, or false with the
// reason in *error.
bool SaveScreenshotFile(std::string* path, std::string* error);
