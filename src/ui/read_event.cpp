#include "ui/read_event.h"

#include <algorithm>
#include <optional>

#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/kit/kit.h"
#include "state/run.h"
#include "state/screen.h"

namespace {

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

int16_t NewPresses(int16_t word) {
  if (word < 0) return word;
  heldButtons &= word;
  word &= ~heldButtons;
  heldButtons |= word & 15;
  return word;
}
