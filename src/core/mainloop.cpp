#include "core/mainloop.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "archive/index_window.h"
#include "core/devices.h"
#include "core/menubar.h"
#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/kit/kit.h"
#include "text/scrollview.h"
#include "text/textwindow.h"
#include "ui/modal.h"

bool runFlag = true;
int16_t pointerX = 7;
int16_t pointerY = 21;
uint8_t heldButtons = 0;
int16_t keyMovePending = 0;
Window* curWindow = nullptr;
Hotspot* curHotspot = nullptr;

namespace {

constexpr int kEscape = 27;

const ModalLink kModalLink{ReadEvent,  &runFlag,    &pointerX, &pointerY,    &heldButtons,
                           &curWindow, &curHotspot, GreySpot,  ClosePullDown};

// One cell of the 14-pixel grid whose centres lie at 7, 21, 35, ...
int16_t GridStep(int v, int ahead) {
  v += ahead;
  return static_cast<int16_t>(v - v % 14 - 7);
}

// Acts on one key; returns the event word, or -1 when the key only moved the pointer.
int16_t KeyAction(uint16_t key, int16_t* x, int16_t* y) {
  uint8_t ch = key & 0xFF;
  if (ch == 0 && key != 0) {
    switch (key) {
      case kKeyHome:
        return kEventHome;
      case kKeyPgUp:
        return kEventPgUp;
      case kKeyEnd:
        return kEventEnd;
      case kKeyPgDn:
        return kEventPgDn;
      case kKeyUp:
        *y = GridStep(*y, 6);
        break;
      case kKeyDown:
        *y = GridStep(*y, 21);
        break;
      case kKeyLeft:
        *x = GridStep(*x, 6);
        break;
      case kKeyRight:
        *x = GridStep(*x, 21);
        break;
      default:
        break;
    }
  } else if (ch == 13) {
    return kEventEnter;
  } else if (ch == '8') {
    --*y;
  } else if (ch == '2') {
    ++*y;
  } else if (ch == '4') {
    --*x;
  } else if (ch == '6') {
    ++*x;
  } else if (ch >= 1 && ch <= 127) {
    return static_cast<int16_t>(ch * 256);
  }
  *x = std::clamp<int16_t>(*x, 0, screenRect.right);
  *y = std::clamp<int16_t>(*y, 0, screenRect.bottom);
  return -1;
}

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
  if (curHotspot && !curHotspot->window) found = FindHotKey(curHotspot->next, upper);
  if (!found) found = FindHotKey(globalHotspots, upper);
  if (found) {
    pointerX = static_cast<int16_t>(found->rect.left + 12);
    pointerY = static_cast<int16_t>((found->rect.top + found->rect.bottom) / 2 + 1);
  }
  return true;
}

}  // namespace

int16_t ReadEvent(int16_t* x, int16_t* y) {
  // A key's pointer move is still to be reported: this read only looks for input.
  std::optional<AtWork> looking;
  if (keyMovePending) looking.emplace();
  int16_t word = ReadMouse(x, y);
  if (HostQuitRequested()) runFlag = false;
  if (word >= 0) {
    keyMovePending = 0;
    return word;
  }
  int16_t remembered = word;
  while (KeyWaiting()) {
    keyMovePending = 1;
    int16_t action = KeyAction(ReadKey(), x, y);
    // A key is never held: an Enter typed ahead right after another clicks as well.
    if (action == kEventEnter) heldButtons &= ~kEventEnter;
    if (action >= 0) return action;
  }
  if (keyMovePending) {
    --keyMovePending;
    return 0;
  }
  return remembered;
}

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
  if (news) {
    heldButtons &= word;
    word &= ~heldButtons;
    heldButtons |= word & 15;
  }
  *wait = true;

  HideCursor();
  MoveCursor(pointerX, pointerY);
  ShowCursor();
  Point pt{pointerX, pointerY};

  Window* prevWindow = curWindow;
  Hotspot* prevHotspot = curHotspot;
  Window* under = WindowAt(&pt);
  if (under != curWindow) {
    curWindow = under;
    curHotspot = nullptr;
  }
  if (curHotspot && (HotspotDisabled(curHotspot) || !PtInRect(&pt, &curHotspot->rect))) {
    curHotspot = nullptr;
  }
  if (!curHotspot) curHotspot = HitHotspot(curWindow ? curWindow->hotspots : globalHotspots, &pt);

  if (curHotspot != prevHotspot && prevHotspot && prevHotspot->leave)
    prevHotspot->leave(prevHotspot);
  if (curWindow != prevWindow) {
    if (prevWindow && prevWindow->leave) prevWindow->leave(prevWindow);
    if (curWindow && curWindow->enter) curWindow->enter(curWindow);
  }
  if (curHotspot != prevHotspot && curHotspot && curHotspot->enter) curHotspot->enter(curHotspot);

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
  bool wait = false;
  while (runFlag) MainLoopPass(&wait);
}

void LinkToolkit() {
  SetModalLink(&kModalLink);
}

void ResetMainLoop() {
  LinkToolkit();
  runFlag = true;
  pointerX = 7;
  pointerY = 21;
  heldButtons = 0;
  keyMovePending = 0;
  curWindow = nullptr;
  curHotspot = nullptr;
}
