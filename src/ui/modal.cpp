#include "ui/modal.h"

#include "platform/backend.h"
#include "platform/kit/kit.h"

namespace {

const ModalLink* link = nullptr;

constexpr int kCorner = 16;

// The Window under pt: with w given, w or none.
Window* ModalWindowAt(Window* w, const Point* pt) {
  if (!w) return WindowAt(pt);
  return PtInRect(pt, &w->frame) ? w : nullptr;
}

}  // namespace

void SetModalLink(const ModalLink* l) {
  link = l;
}

const ModalLink* CurrentModalLink() {
  return link;
}

int16_t ModalWait(Window* w, bool exitOnLeave) {
  if (!link) return 0;
  const ModalLink& s = *link;
  Window*& curWindow = *s.curWindow;
  Hotspot*& curHotspot = *s.curHotspot;
  uint8_t& held = *s.heldButtons;
  bool first = true;
  while (*s.runFlag) {
    int16_t word;
    if (first) {
      // The first pass acts on whatever comes, so the pointer goes where the caller put it: it
      // only looks for input.
      AtWork looking;
      word = s.readEvent(s.pointerX, s.pointerY);
    } else {
      do {
        word = s.readEvent(s.pointerX, s.pointerY);
      } while (word < 0 && *s.runFlag);
    }
    first = false;
    if (!*s.runFlag) break;
    if (word >= 0) {
      held &= word;
      word &= ~held;
      held |= word & 15;
    }

    HideCursor();
    MoveCursor(*s.pointerX, *s.pointerY);
    ShowCursor();
    Point pt{*s.pointerX, *s.pointerY};
    Window* prevWindow = curWindow;
    Hotspot* prevHotspot = curHotspot;

    Window* under = ModalWindowAt(w, &pt);
    if (under != curWindow) {
      curWindow = under;
      curHotspot = nullptr;
    }
    if (curHotspot && (HotspotDisabled(curHotspot) || (w && curHotspot->window != w) ||
                       !PtInRect(&pt, &curHotspot->rect))) {
      curHotspot = nullptr;
    }
    if (!curHotspot && (!w || curWindow == w)) {
      curHotspot = HitHotspot(curWindow ? curWindow->hotspots : globalHotspots, &pt);
    }

    if (curHotspot != prevHotspot && prevHotspot && prevHotspot->leave) {
      prevHotspot->leave(prevHotspot);
    }
    if (curWindow != prevWindow) {
      if (prevWindow) {
        if (prevWindow->leave) prevWindow->leave(prevWindow);
        if (w && curWindow != w && exitOnLeave) return 0;
      }
      if (curWindow && curWindow->enter) curWindow->enter(curWindow);
    }
    if (curHotspot != prevHotspot && curHotspot && curHotspot->enter) {
      curHotspot->enter(curHotspot);
    }

    // Nothing new, or the page keys, which must not scroll a text window behind the dialog.
    if (word < 0 || (word & 0x50)) continue;
    if (curHotspot && (word & 7)) return word;
    if (word & 0xFF) continue;  // a press outside any Hotspot, End, Home
    if (word > 0) return word;
  }
  return 0;
}

int16_t ButtonEnter(Hotspot* h) {
  HideCursor();
  InvertRoundRect(&h->rect, kCorner, kCorner);
  ShowCursor();
  return 0;
}

int16_t ButtonLeave(Hotspot* h) {
  HideCursor();
  InvertRoundRect(&h->rect, kCorner, kCorner);
  if (HotspotDisabled(h) && !(h->flags & kHotspotGreyed) && link && link->greySpot) {
    link->greySpot(h);
  }
  ShowCursor();
  return 0;
}
