#pragma once

// Where the screen sits in a window: the largest rectangle of the display's shape that fits,
// centred, with black bars on the other sides.
struct View {
  int x, y, w, h;
  bool operator==(const View&) const = default;
};

View FitView(int outWidth, int outHeight, int displayWidth, int displayHeight);
// The same in whole multiples of the display's size (when a scale was asked for); FitView's when
// not even one fits.
View FitViewWhole(int outWidth, int outHeight, int displayWidth, int displayHeight);

// Where a pointer image of side x side pixels goes over a view, with its hot spot on the screen
// pixel x, y: each of its pixels a whole number of window pixels each way, the nearest to the
// screen's own, so that it stays as sharp as it was drawn.
View PointerView(const View& view, int screenWidth, int screenHeight, int x, int y, int hotX,
                 int hotY, int side);
// The screen pixel under a window position, clamped to the screen.
void ScreenPointOf(const View& view, int screenWidth, int screenHeight, int wx, int wy, int* x,
                   int* y);
// The window position at the centre of a screen pixel.
void WindowPointOf(const View& view, int screenWidth, int screenHeight, int x, int y, int* wx,
                   int* wy);
