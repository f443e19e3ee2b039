#include "text/scrollbar.h"

#include <algorithm>
#include <cstring>

#include "platform/kit/kit.h"
#include "state/run.h"
#include "text/scrollview.h"
#include "text/textwindow.h"
#include "ui/colors.h"
#include "ui/read_event.h"

namespace {

// Buttons down in an event word, Enter (bit 2) included; the left button is bit 0, so every
// button bit counts as held. A word that reports nothing new leaves them as they were.
int ButtonsOf(int16_t word, int before) {
  return word < 0 ? before : word & kEventButtons;
}

// The loops below read the events the main loop would have seen; its record of the buttons
// down follows them, so that the next press is a click again.
void KeepHeldButtons(int16_t word) {
  if (word >= 0) heldButtons = static_cast<uint8_t>(word & 15);
}

// One line per click, and on while the button is held.
void RepeatScroll(int step, int buttons) {
  ScrollBar* sb = TextScrollBar();
  int16_t word;
  do {
    ScrollTextTo(sb->top + step);
    word = ReadEvent(&pointerX, &pointerY);
    KeepHeldButtons(word);
    buttons = ButtonsOf(word, buttons);
  } while (buttons != 0 && runFlag);
}

int16_t WaitEvent() {
  int16_t word;
  do {
    word = ReadEvent(&pointerX, &pointerY);
  } while (word < 0 && runFlag);
  return word;
}

// The thumb follows the pointer, snapping to whole lines, until the button that was seen down
// is up again; then the text follows. A pointer button that started the drag counts as seen
// down, so that a release read first (a quick click) ends it; Enter, which is never held,
// starts a drag that the next Enter ends.
void DragThumb(ScrollBar* sb, int buttons) {
  int range = (sb->thumb.top - sb->track.top) + (sb->track.bottom - sb->thumb.bottom);
  if (range == 0) return;
  CursorStyle(kCursorDrag);
  ScrollBar copy = *sb;
  int seen = buttons & MouseButtons();
  int16_t word = ReadEvent(&pointerX, &pointerY);
  KeepHeldButtons(word);
  int down = ButtonsOf(word, seen);
  seen |= down;
  int y0 = pointerY;
  int span = copy.total - copy.rows;
  int lastF = -1;
  while (runFlag) {
    HideCursor();
    MoveCursor(pointerX, pointerY);
    int f = std::clamp((copy.thumb.top - copy.track.top) + pointerY - y0, 0, range);
    if (f != lastF) {
      int top = static_cast<int>(static_cast<double>(f) / range * span + 0.5);
      if (top != copy.top) {
        int before = copy.thumb.top;
        copy.top = static_cast<int16_t>(top);
        DrawThumb(&copy);
        y0 += copy.thumb.top - before;
      }
      lastF = f;
    }
    ShowCursor();
    if (seen != 0 && down == 0) break;
    word = WaitEvent();
    KeepHeldButtons(word);
    down = ButtonsOf(word, down);
    seen |= down;
  }
  HideCursor();
  sb->thumb = copy.thumb;
  ScrollTextTo(copy.top);
  MoveCursor(pointerX, pointerY);
  CursorStyle(kCursorBusy);
  ShowCursor();
}

}  // namespace

ThumbSpan ThumbExtent(int a, int b, int total, int rows, int top) {
  double v = std::min(rows, total);
  int len = b - a + 1;
  int t = static_cast<int>(v / total * len);
  int offset = t == len ? 0 : static_cast<int>(top / (total - v) * (len - t));
  int first = a + offset;
  return ThumbSpan{static_cast<int16_t>(first), static_cast<int16_t>(first + t - 1)};
}

void DrawThumb(ScrollBar* sb) {
  PenState saved;
  SaveUiPen(&saved);
  ThumbSpan span = ThumbExtent(sb->track.top, sb->track.bottom, sb->total, sb->rows, sb->top);
  Rect thumb;
  SetRect(&thumb, sb->track.left, span.first, sb->track.right, span.last);
  const Rect& old = sb->thumb;
  if (old.top == 0) {
    FillRect(&sb->track, kPatGrey);
  } else {
    Rect band;
    if (old.top < thumb.top) {
      SetRect(&band, old.left, old.top, old.right, thumb.top - 1);
      FillRect(&band, kPatGrey);
    }
    if (old.bottom > thumb.bottom) {
      SetRect(&band, old.left, thumb.bottom + 1, old.right, old.bottom);
      FillRect(&band, kPatGrey);
    }
  }
  sb->thumb = thumb;
  FrameRect(&thumb);
  InsetRect(&thumb, 1, 1);
  FillRect(&thumb, kPatPen);
  RestorePenState(&saved);
}

int16_t ScrollBarClick(Hotspot* h, int16_t buttons) {
  Window* w = h->window;
  if (!w || strncmp(h->name, "_RightBar", kHotspotNameLength) != 0 || !w->attachment) return 0;
  auto* sb = static_cast<ScrollBar*>(w->attachment);
  Point p{pointerX, pointerY};
  if (PtInRect(&p, &sb->upButton)) {
    RepeatScroll(-1, buttons & kEventButtons);
  } else if (PtInRect(&p, &sb->downButton)) {
    RepeatScroll(1, buttons & kEventButtons);
  } else if (PtInRect(&p, &sb->thumb)) {
    DragThumb(sb, buttons & kEventButtons);
  } else if (p.y > sb->thumb.bottom) {
    TextPageDown();
  } else {
    TextPageUp();
  }
  return 0;
}
