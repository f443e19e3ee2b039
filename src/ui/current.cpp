/*
 * Keeps the hovered Window and Hotspot in step with the pointer. TrackPointer settles both new
 * values before it runs callbacks, so these can ask where the pointer went; the other functions
 * drop one or both values, with or without leave callbacks.
 */
#include "ui/current.h"

#include "platform/kit/kit.h"
#include "state/run.h"

Window* curWindow = nullptr;
Hotspot* curHotspot = nullptr;

namespace {

// The Window under pt: with only given, that Window or none.
Window* WindowUnder(Window* only, const Point* pt) {
  if (!only) return WindowAt(pt);
  return PtInRect(pt, &only->frame) ? only : nullptr;
}

}  // namespace

void LeaveCurHotspot() {
  if (curHotspot && curHotspot->leave) curHotspot->leave(curHotspot);
  curHotspot = nullptr;
}

void LeaveCurrent() {
  LeaveCurHotspot();
  curWindow = nullptr;
}

void LeaveCurWindow() {
  LeaveCurHotspot();
  Window* w = curWindow;
  // Cleared first, because the callback may close and free w, as PullLeave can.
  curWindow = nullptr;
  if (w && w->leave) w->leave(w);
}

void ForgetCurrent() {
  curHotspot = nullptr;
  curWindow = nullptr;
}

void ForgetWindow(const Window* w) {
  if (curWindow == w) curWindow = nullptr;
  for (const Hotspot* h = w->hotspots; h; h = h->next) {
    if (curHotspot == h) curHotspot = nullptr;
  }
}

void TrackPointer(Window* only) {
  HideCursor();
  MoveCursor(pointerX, pointerY);
  ShowCursor();
  Point pt{pointerX, pointerY};
  Window* prevWindow = curWindow;
  Hotspot* prevHotspot = curHotspot;
  Window* under = WindowUnder(only, &pt);
  if (under != curWindow) {
    curWindow = under;
    curHotspot = nullptr;
  }
  // A Hotspot that still holds the pointer is kept, even if an earlier one in the list overlaps
  // it.
  if (curHotspot && (HotspotDisabled(curHotspot) || (only && curHotspot->window != only) ||
                     !PtInRect(&pt, &curHotspot->rect))) {
    curHotspot = nullptr;
  }
  if (!curHotspot && (!only || curWindow == only)) {
    curHotspot = HitHotspot(curWindow ? curWindow->hotspots : globalHotspots, &pt);
  }

  // TitleLeave relies on curWindow being the new one here.
  if (curHotspot != prevHotspot && prevHotspot && prevHotspot->leave)
    prevHotspot->leave(prevHotspot);
  if (curWindow != prevWindow) {
    if (prevWindow && prevWindow->leave) prevWindow->leave(prevWindow);
    if (curWindow && curWindow->enter) curWindow->enter(curWindow);
  }
  // Read again, since a callback above may have closed a Window and so cleared curHotspot.
  if (curHotspot != prevHotspot && curHotspot && curHotspot->enter) curHotspot->enter(curHotspot);
}
