/*
 * Finds an unused dated name in the pictures folder and has WriteScreenshot create the file. The
 * clock is read once, so the names tried differ only in their shot number.
 */
#include "platform/screenshot_file.h"

#include <unistd.h>

#include <cstdio>

#include "platform/png_screenshot.h"
#include "platform/xdg.h"

namespace {

// Enough for the shots a held-down key can make in one second.
constexpr int kShotsPerSecond = 100;

}  // namespace

std::string ScreenshotName(const std::tm& when, int shot) {
  char name[64];
  size_t n = strftime(name, sizeof name, "atlas16-%Y-%m-%d-%H%M%S", &when);
  if (shot > 1) snprintf(name + n, sizeof name - n, "-%d", shot);
  return std::string(name) + ".png";
}

bool SaveScreenshotFile(std::string* path, std::string* error) {
  std::string folder = XdgPicturesDir();
  if (folder.empty()) folder = ".";
  std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  for (int shot = 1; shot <= kShotsPerSecond; ++shot) {
    *path = folder + "/" + ScreenshotName(when, shot);
    // The first name that access cannot find is used, and the result of that write is final. A
    // missing folder also ends up here, and the write then gives the reason.
    if (access(path->c_str(), F_OK) != 0) return WriteScreenshot(*path, error);
  }
  *error = *path + ": too many screenshots this second";
  return false;
}
