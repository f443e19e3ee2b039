#include "ui/alert.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

#include "platform/kit/kit.h"
#include "state/run.h"
#include "ui/current.h"
#include "ui/modal.h"
#include "ui/window.h"

namespace {

struct Button {
  const char* hotspot;
  const char* label;
  const char* measure;  // the label with its right padding: the button's width
  char key;             // upper case; its lower case works too
  int16_t result;
};

// Buttons are laid out from the right edge, so the first entry is the rightmost, and the pointer
// starts on it.
constexpr Button kChoiceButtons[] = {
    {"RETRY", "  Retry", "  Retry  ", 'R', kAlertRetry},
    {"ABORT", "  Cancel", "  Cancel  ", 'A', kAlertCancel},
};
constexpr Button kOkButtons[] = {{"OK", "   Ok", "   Ok   ", 'O', 0}};

constexpr int kMinWidth = 200;
constexpr int kHeight = 70;
constexpr int kCorner = 16;

void PointAt(const Hotspot* h) {
  pointerX = static_cast<int16_t>(h->rect.left + 4);
  pointerY = static_cast<int16_t>(h->rect.top + 14);
}

// The alert's Window, centred on the screen: the message and a Hotspot per button, the first
// at the right. Null when memory runs out (nothing is left open then).
Window* BuildAlert(const char* name, const char* message, std::span<const Button> buttons,
                   Hotspot** made) {
  Rect screen;
  ScreenRect(&screen);
  int m = StringWidth(" ");
  int mw = StringWidth(message);
  int w = std::max(mw + 2 * m, kMinWidth);
  int x = (screen.right - w) / 2;
  int y = (screen.bottom - kHeight) / 2;
  Rect frame;
  SetRect(&frame, x, y, x + w - 1, y + kHeight - 1);

  LeaveCurrent();
  Window* win = wopen(name, x, y, w, kHeight);
  if (!win) return nullptr;

  PenState saved;
  SavePenState(&saved);
  PenNormal();
  PenColor(win->port.pen.penColor);
  BackColor(win->port.pen.backColor);
  EraseRect(&frame);
  Rect inner = frame;
  InsetRect(&inner, 1, 1);
  FillRect(&inner, kPatPen);
  TextMode(kTextInverse);
  // Centred on the screen, not on the Window.
  MoveTo((screen.right - mw) / 2, y + 24);
  DrawString(message);

  int right = frame.right - 2 * m;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Rect r;
    SetRect(&r, right - StringWidth(buttons[i].measure), frame.bottom - 35, right,
            frame.bottom - 8);
    made[i] = NewHotspot(buttons[i].hotspot, win, &r);
    if (!made[i]) {
      RestorePenState(&saved);
      wclose(win);
      return nullptr;
    }
    made[i]->enter = ButtonEnter;
    made[i]->leave = ButtonLeave;
    MoveTo(r.left, frame.bottom - 16);
    DrawString(buttons[i].label);
    PenColor(win->port.pen.backColor);
    FrameRoundRect(&r, kCorner, kCorner);
    PenColor(win->port.pen.penColor);
    right = r.left - m;
  }
  RestorePenState(&saved);
  return win;
}

// Waits in the alert until a button is clicked (or Entered) and returns its result; a key of a
// button moves the pointer onto it. `ended` when the run ends meanwhile.
int16_t WaitForButton(Window* win, std::span<const Button> buttons, Hotspot* const* made,
                      int16_t ended) {
  for (;;) {
    int16_t word = ModalWait(win, false);
    if (word == 0) {
      if (!runFlag) return ended;
    } else if (word & 0xFF) {
      Hotspot* h = curHotspot;
      for (size_t i = 0; i < buttons.size(); ++i) {
        if (h == made[i]) return buttons[i].result;
      }
      if (h && h->click) h->click(h, static_cast<int16_t>(word & 0xFF));
    } else {
      int key = toupper((word >> 8) & 0xFF);
      for (size_t i = 0; i < buttons.size(); ++i) {
        if (key == buttons[i].key) PointAt(made[i]);
      }
    }
  }
}

// Builds the alert, waits for one of its buttons and takes it down again. Returns the chosen
// button's result, `ended` when the run ends meanwhile, or -1 when it cannot be built.
int16_t RunAlert(const char* name, const char* message, std::span<const Button> buttons,
                 int16_t ended) {
  if (!CurrentModalLink()) return -1;
  Hotspot* made[std::size(kChoiceButtons)] = {};
  Window* win = BuildAlert(name, message, buttons, made);
  if (!win) return -1;

  PointAt(made[0]);
  CursorStyle(kCursorArrow);
  // Leaves the pointer as visible as it was found.
  bool shown = !CursorVisible();
  ShowCursor();
  int16_t result = WaitForButton(win, buttons, made, ended);
  if (shown) HideCursor();
  LeaveCurrent();
  wclose(win);
  return result;
}

}  // namespace

int16_t ErrorChoice(const char* message) {
  return RunAlert("ErrorChoice", message, kChoiceButtons, kAlertCancel);
}

void ErrorOk(const char* message) {
  RunAlert("ErrorOk", message, kOkButtons, 0);
}
