#include "core/mainloop.h"

#include <cctype>

#include "platform/backend.h"
#include "platform/kit/kit.h"
#include "script/mapgroups.h"
#include "state/run.h"
#include "text/index_window.h"
#include "text/scrollview.h"
#include "text/textwindow.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/modal.h"
#include "ui/read_event.h"

namespace {

constexpr int kEscape = 27;

const ModalLink kModalLink{ReadEvent};

// The next global Hotspot after `from` (or from the head) that answers to the key.
Hotspot* FindHotKey(Hotspot* from, int key) {
  for (Hotspot* h = from; h; h = h->next) {
    if (h->name[0] == '_' && !HotspotDisabled(h) && h->name[1] == key) return h;
  }
  return nullptr;
}

// Returns false when the key went to the index window, which keeps the loop waiting.
bool TypedKey(int key) {
  if (key == kEscape && textWindow) {
    pointerX = static_cast<int16_t>(textWindow->frame.left + 7);
    pointerY = static_cast<int16_t>(textWindow->frame.top + 7);
    return true;
  }
  if (pullWindow && pullOwner && pullOwner == indexTitle) {
    IndexKey(key);
    return false;
  }
  int upper = toupper(key);
  Hotspot* found = nullptr;
  // Starting after the current hotspot, then from the head, lets repeated presses step through the
  // hotspots that share a key.
  if (curHotspot && !curHotspot->window) found = FindHotKey(curHotspot->next, upper);
  if (!found) found = FindHotKey(globalHotspots, upper);
  if (found) {
    pointerX = static_cast<int16_t>(found->rect.left + 12);
    pointerY = static_cast<int16_t>((found->rect.top + found->rect.bottom) / 2 + 1);
  }
  return true;
}

}  // namespace

void MainLoopPass(bool* wait) {
  int16_t word;
  if (*wait) {
    do {
      word = ReadEvent(&pointerX, &pointerY);
    } while (word < 0 && runFlag);
  } else {
    // The last pass left this one something to show (a click's result, a hot key's jump): it
    // looks for input without idling.
    AtWork looking;
    word = ReadEvent(&pointerX, &pointerY);
  }
  if (!runFlag) return;

  // A negative word reports nothing: its bits are not buttons or keys.
  bool news = word >= 0;
  word = NewPresses(word);
  *wait = true;
  Point pt{pointerX, pointerY};
  TrackPointer(nullptr);

  if (!news) return;
  if (word & kEventPgDn) TextPageDown();
  if (word & kEventPgUp) TextPageUp();
  if (int notches = MouseWheel()) TextWheel(notches, pt);

  if (curHotspot && (word & kEventButtons)) {
    if (curHotspot->click) {
      CursorStyle(kCursorBusy);
      curHotspot->click(curHotspot, static_cast<int16_t>(word & 0xFF));
      CursorStyle(kCursorArrow);
    }
    *wait = false;
    return;
  }
  if ((word & 0xFF) != 0 || word == 0) return;

  if (TypedKey((word / 256) & 127)) *wait = false;
}

void MainLoop() {
  // False makes the first pass look under the pointer without waiting for an event.
  bool wait = false;
  while (runFlag) MainLoopPass(&wait);
}

void LinkToolkit() {
  SetModalLink(&kModalLink);
  SetTagClick(SwitchGrp);
}

void ResetMainLoop() {
  LinkToolkit();
  ResetRunState();
  ForgetCurrent();
}
