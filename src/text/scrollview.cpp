#include "text/scrollview.h"

#include <cstring>

#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "state/run.h"
#include "text/textwindow.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/menu.h"

namespace {

constexpr int kWheelLines = 3;
HotspotClickFn tagClick = nullptr;

bool Meets(const Rect& a, const Rect& b) {
  Rect out;
  return SectRect(&a, &b, &out) != 0;
}

TextLine* LineAt(int index) {
  TextLine* line = textBuffer.head;
  for (; line && index > 0; --index) line = line->next;
  return line;
}

Rect RowRect(int row) {
  const Rect& area = textWindow->contentRect;
  int top = area.top + row * kTextRowHeight;
  Rect r;
  SetRect(&r, area.left, top, area.right, top + kTextRowHeight - 1);
  return r;
}

// Draws a line in a row of the text area; a tagged line gets a Hotspot over its row that
// switches to the map group the tag names.
void DrawRow(const TextLine* line, int row) {
  Rect r = RowRect(row);
  char text[kTextLineWidth + 1];
  MoveTo(r.left, r.top + 10);
  DrawString(TextLineString(line, text));
  if (line->tag[0] == '\0') return;
  char tag[kTagLength + 1];
  memcpy(tag, line->tag, kTagLength);
  tag[kTagLength] = '\0';
  if (Hotspot* h = NewHotspot(tag, textWindow, &r)) {
    h->enter = HighlightSpot;
    h->leave = UnhighlightSpot;
    h->click = tagClick;
  }
}

// Every Hotspot of the text window that meets the text area is a line Hotspot. Those that meet
// keep (when given) move by dy; the others are freed.
void MoveLineHotspots(const Rect* keep, int dy) {
  const Rect& area = textWindow->contentRect;
  Hotspot** link = &textWindow->hotspots;
  while (*link) {
    Hotspot* h = *link;
    if (!Meets(h->rect, area)) {
      link = &h->next;
    } else if (keep && Meets(h->rect, *keep)) {
      OffsetRect(&h->rect, 0, dy);
      link = &h->next;
    } else {
      *link = h->next;
      DosFree(h);
    }
  }
}

// A pull-down over the text area goes before the rows move, with the leave callbacks of what the
// pointer was on.
void TakeAwayPullDown() {
  if (!pullWindow || !Meets(pullWindow->frame, textWindow->contentRect)) return;
  if (curWindow == pullWindow) {
    LeaveCurWindow();
  } else if (curHotspot && (curHotspot == pullOwner || curHotspot->window == pullWindow)) {
    LeaveCurHotspot();
  }
  ClosePullDown();
}

// The moving part goes by dy; the band it uncovers is filled in the pen colour.
void MovePixels(const Rect& moving, const Rect& band, int dy) {
  ErasePattern(kPatPen);
  ScrollRect(&moving, 0, dy);
  ErasePattern(kPatBack);
  FillRect(&band, kPatPen);
}

void PageBy(int delta) {
  ScrollBar* sb = TextScrollBar();
  if (!sb) return;
  if (curHotspot && Meets(curHotspot->rect, textWindow->contentRect)) LeaveCurHotspot();
  ScrollTextTo(sb->top + delta);
}

}  // namespace

void DrawTextRows(TextLine* selected) {
  ScrollBar* sb = TextScrollBar();
  if (!sb) return;
  const Rect& area = textWindow->contentRect;
  FillRect(&area, kPatPen);
  TextMode(kTextInverse);
  TextLine* line = LineAt(sb->top);
  if (!line) return;
  MoveLineHotspots(nullptr, 0);
  for (int row = 0; row < sb->rows && line; ++row, line = line->next) {
    DrawRow(line, row);
    if (line == selected) {
      pointerX = static_cast<int16_t>(area.left + 28);
      pointerY = static_cast<int16_t>(area.top + row * kTextRowHeight + 6);
    }
  }
}

void ScrollTextTo(int n) {
  ScrollBar* sb = TextScrollBar();
  if (!sb) return;
  if (n + sb->rows > sb->total) n = sb->total - sb->rows;
  if (n < 0) n = 0;
  int d = n - sb->top;
  if (d == 0) return;
  int dy = -kTextRowHeight * d;

  TakeAwayPullDown();
  PenState saved;
  SaveUiPen(&saved);
  HideCursor();
  TextMode(kTextInverse);

  const Rect& area = textWindow->contentRect;
  if (d < 0 && -d < sb->rows) {
    Rect moving = area;
    moving.bottom = static_cast<int16_t>(area.bottom - dy);
    Rect band = area;
    band.bottom = static_cast<int16_t>(area.top + dy - 1);
    MovePixels(moving, band, dy);
    MoveLineHotspots(&moving, dy);
    TextLine* line = LineAt(sb->top);
    for (int k = 0; k < -d && line && line->prev; ++k) {
      line = line->prev;
      --sb->top;
      DrawRow(line, sb->top - n);
    }
  } else if (d > 0 && d < sb->rows) {
    Rect moving = area;
    moving.top = static_cast<int16_t>(area.top - dy);
    Rect band = area;
    band.top = static_cast<int16_t>(area.bottom + dy + 1);
    MovePixels(moving, band, dy);
    MoveLineHotspots(&moving, dy);
    sb->top = static_cast<int16_t>(n);
    TextLine* line = LineAt(n);
    for (int k = 0; k < sb->rows - d && line; ++k) line = line->next;
    for (int row = sb->rows - d; row < sb->rows && line; ++row, line = line->next) {
      DrawRow(line, row);
    }
  } else {
    sb->top = static_cast<int16_t>(n);
    DrawTextRows(nullptr);
  }

  DrawThumb(sb);
  ShowCursor();
  RestorePenState(&saved);
}

void TextPageDown() {
  if (ScrollBar* sb = TextScrollBar()) PageBy(sb->rows - 1);
}

void TextPageUp() {
  if (ScrollBar* sb = TextScrollBar()) PageBy(-(sb->rows - 1));
}

void TextWheel(int notches, Point pt) {
  if (textWindow && PtInRect(&pt, &textWindow->frame)) PageBy(notches * kWheelLines);
}

void SetTagClick(HotspotClickFn click) {
  tagClick = click;
}
