/*
 * Computes where the screen lies in a window and converts positions between the two. The fitting
 * functions produce the View that the pointer and point conversions take, so a view has to be
 * recomputed when the window or display size changes. No state is kept between calls.
 */
#include "platform/sdl/view.h"

#include <algorithm>
#include <cmath>

View FitView(int outWidth, int outHeight, int displayWidth, int displayHeight) {
  // With no usable size there is no ratio to take. The sides returned are still at least 1,
  // because ScreenPointOf divides by them.
  if (outWidth <= 0 || outHeight <= 0 || displayWidth <= 0 || displayHeight <= 0) {
    return {0, 0, std::max(outWidth, 1), std::max(outHeight, 1)};
  }
  // The smaller ratio lets both sides fit: 640x480 in 1920x1080 gives min(3, 2.25) = 2.25, hence
  // 1440x1080 at x = 240.
  double scale = std::min(static_cast<double>(outWidth) / displayWidth,
                          static_cast<double>(outHeight) / displayHeight);
  int w = std::clamp(static_cast<int>(std::lround(displayWidth * scale)), 1, outWidth);
  int h = std::clamp(static_cast<int>(std::lround(displayHeight * scale)), 1, outHeight);
  return {(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

View FitViewWhole(int outWidth, int outHeight, int displayWidth, int displayHeight) {
  if (displayWidth <= 0 || displayHeight <= 0) return FitView(outWidth, outHeight, 1, 1);
  // Integer division rounds down: 640x480 in 1920x1080 gives min(3, 2) = 2, hence 1280x960 at 320,
  // 60.
  int times = std::min(outWidth / displayWidth, outHeight / displayHeight);
  if (times < 1) return FitView(outWidth, outHeight, displayWidth, displayHeight);
  int w = displayWidth * times, h = displayHeight * times;
  return {(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

View PointerView(const View& view, int screenWidth, int screenHeight, int x, int y, int hotX,
                 int hotY, int side) {
  // A view 1440 wide over 640 pixels gives 2.25, so cells of 2. The lower limit of 1 keeps the
  // pointer visible in a very small view.
  int cellW = std::max(1, static_cast<int>(std::lround(static_cast<double>(view.w) / screenWidth)));
  int cellH =
      std::max(1, static_cast<int>(std::lround(static_cast<double>(view.h) / screenHeight)));
  // The hot spot's screen pixel starts here in the window.
  int left = view.x + static_cast<int>(static_cast<long long>(x) * view.w / screenWidth);
  int top = view.y + static_cast<int>(static_cast<long long>(y) * view.h / screenHeight);
  return {left - hotX * cellW, top - hotY * cellH, side * cellW, side * cellH};
}

void ScreenPointOf(const View& view, int screenWidth, int screenHeight, int wx, int wy, int* x,
                   int* y) {
  // Measured at the centre of the window pixel, so that WindowPointOf's pixel maps back.
  *x = std::clamp(static_cast<int>((2LL * (wx - view.x) + 1) * screenWidth / (2LL * view.w)), 0,
                  screenWidth - 1);
  *y = std::clamp(static_cast<int>((2LL * (wy - view.y) + 1) * screenHeight / (2LL * view.h)), 0,
                  screenHeight - 1);
}

// Screen pixel 5 of 640 in a view 1280 wide at 0 gives 11 * 1280 / 1280 = 11, which ScreenPointOf
// turns back into 23 * 640 / 2560 = 5.
void WindowPointOf(const View& view, int screenWidth, int screenHeight, int x, int y, int* wx,
                   int* wy) {
  *wx = view.x + static_cast<int>((2LL * x + 1) * view.w / (2LL * screenWidth));
  *wy = view.y + static_cast<int>((2LL * y + 1) * view.h / (2LL * screenHeight));
}
