#pragma once

// Where the screen sits in a window: the largest rectangle of the display's shape that fits,
// centred, with black bars on the other sides.
struct View {
  int x, y, w, h;
};

View FitView(int outWidth, int outHeight, int displayWidth, int displayHeight);
// The screen pixel under a window position, clamped to the screen.
void ScreenPointOf(const View& view, int screenWidth, int screenHeight, int wx, int wy, int* x,
                   int* y);
// The window position at the centre of a screen pixel.
void WindowPointOf(const View& view, int screenWidth, int screenHeight, int x, int y, int* wx,
                   int* wy);
