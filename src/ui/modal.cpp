#include "ui/modal.h"

#include "platform/backend.h"
#include "platform/kit/kit.h"
#include "state/run.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/read_event.h"

namespace {

const ModalLink* link = nullptr;

constexpr int kCorner = 16;

}  // namespace

void SetModalLink(const ModalLink* l) {
  link = l;
}

const ModalLink* CurrentModalLink() {
  return link;
}

int16_t ModalWait(Window* w, bool exitOnLeave) {
  if (!link) return 0;
  // The pointer goes where the caller put it before anything is read, so that input queued
  // before the wait (the release of the click that opened it) does not take it back.
  HideCursor();
  MoveCursor(pointerX, pointerY);
  ShowCursor();
  bool first = true;
  while (runFlag) {
    int16_t word;
    if (first) {
      // The first pass acts on whatever comes, so the pointer goes where the caller put it: it
      // only looks for input.
      AtWork looking;
      word = link->readEvent(&pointerX, &pointerY);
    } else {
      do {
        word = link->readEvent(&pointerX, &pointerY);
      } while (word < 0 && runFlag);
    }
    first = false;
    if (!runFlag) break;
    word = NewPresses(word);
    Window* prevWindow = curWindow;
    TrackPointer(w);
    if (w && exitOnLeave && prevWindow && curWindow != w) return 0;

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
  if (HotspotDisabled(h) && !(h->flags & kHotspotGreyed)) GreySpot(h);
  ShowCursor();
  return 0;
}
