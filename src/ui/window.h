#pragma once

#include <cstdint>

#include "platform/kit/port.h"
#include "platform/kit/rect.h"
#include "ui/hotspot.h"

struct Window;
using WindowFn = int16_t (*)(Window*);

inline constexpr int kWindowNameLength = 32;
inline constexpr int kMaxStrips = 8;
// Each strip's saved image stays below this many paragraphs (16384 bytes).
inline constexpr int32_t kStripParaLimit = 1024;

// A pop-up screen area that saves the pixels under it when opened and puts them back when
// closed, with its own Hotspot list.
struct Window {
  Window* prev;  // the next newer Window, or none
  Window* next;  // the next older Window, or none
  char name[kWindowNameLength];
  Port port;   // origin at the top-left corner, the Window's size
  Rect frame;  // screen coordinates
  void* saved[kMaxStrips];
  Rect stripRect[kMaxStrips];
  Hotspot* hotspots;
  WindowFn enter;
  WindowFn leave;
  Rect contentRect;
  void* attachment;  // freed by wclose
};

// Newest first: the head is drawn on top.
extern Window* windowList;
extern Window* windowListTail;

// Opens a Window over the screen area left, top, width x height; draws nothing. Returns none
// with the reason in dosErrno (35 when a Window of that name is open).
Window* wopen(const char* name, int left, int top, int width, int height);
// Puts the saved pixels back and frees the Window with its Hotspots and attachment; the main
// loop forgets them if they were its current Window or Hotspot.
int16_t wclose(Window* w);
// The newest Window whose frame contains pt, or none.
Window* WindowAt(const Point* pt);

void ResetWindows();
