#include "text/textwindow.h"

#include <algorithm>

#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "state/screen.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/index_window.h"
#include "text/scrollview.h"
#include "text/textmenu.h"
#include "text/textsearch.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/opening.h"

Window* textWindow = nullptr;
int16_t placementMargin = 0;

namespace {

// Glyphs of the kit's font that mark the scroll bar's buttons.
constexpr int kUpMark = 15;
constexpr int kDownMark = 14;

// Wide enough for the text, 40 "X", and the title with room for " Print" beside it.
int TextWindowWidth(const char* title) {
  TextBuffer& b = textBuffer;
  char text[kTextLineWidth + 1];
  b.maxLineWidth = static_cast<int16_t>(
      std::max<int>(b.maxLineWidth, StringWidth(TextLineString(b.last, text))));
  int width = std::max<int>(b.maxLineWidth, 40 * StringWidth("X"));
  if (title) {
    width = std::max(width, StringWidth(title) + 2 * StringWidth(" ") + StringWidth(" Print") + 18);
  }
  return width + 17;
}

// Centred (right of placementMargin) with the top on a multiple of 14, then kept on the screen:
// a window wider than the screen gets the screen's width.
Rect PlaceTextWindow(int w, int h) {
  int span = screenRect.right - screenRect.left;
  int m = placementMargin;
  int x0 = (span - m - w) / 2;
  if (x0 < 0 && m > 0) x0 *= 2;  // into the margin, the right edge at the screen's right edge
  int x = x0 + m;
  placementMargin = 0;
  int y0 = (screenRect.bottom - h) / 2 + 14;
  int y = y0 - y0 % 14;

  w = std::min(w, span + 1);
  x = std::max<int>(std::min(x, screenRect.right - w + 1), screenRect.left);
  y = std::max<int>(std::min(y, screenRect.bottom - h + 1), screenRect.top);
  Rect frame;
  SetRect(&frame, x, y, x + w - 1, y + h - 1);
  return frame;
}

void DrawTitleBar(const Rect& frame, const char* title) {
  Rect bar;
  SetRect(&bar, frame.left + 1, frame.top + 1, frame.right - 1, frame.top + 14);
  FillRect(&bar, kPatPen);
  PenColor(uiBackColor);
  MoveTo(frame.left + 15, frame.top + 1);
  LineTo(frame.left + 15, frame.top + 14);
  PenColor(uiPenColor);
  if (!title) return;
  // A title longer than the bar is cut at its end.
  Rect savedClip = CurrentPort()->clipRect;
  Rect clip;
  SectRect(&savedClip, &bar, &clip);
  ClipRect(&clip);
  TextMode(kTextInverse);
  MoveTo(frame.left + 16, frame.top + 11);
  DrawChar(' ');
  DrawString(title);
  DrawChar(' ');
  ClipRect(&savedClip);
}

// A dark square ring with a light centre on the light title bar.
void MakeCloseBox(const Rect& frame) {
  Rect box;
  SetRect(&box, frame.left + 1, frame.top + 1, frame.left + 14, frame.top + 14);
  if (Hotspot* h = NewHotspot("_close", textWindow, &box)) {
    h->enter = HighlightSpot;
    h->leave = UnhighlightSpot;
    h->click = CloseBoxClick;
  }
  InsetRect(&box, 2, 2);
  InvertRect(&box);
  InsetRect(&box, 3, 3);
  InvertRect(&box);
}

void MakeScrollBar(const Rect& frame, int rows, int top) {
  auto* sb = static_cast<ScrollBar*>(DosAlloc(sizeof(ScrollBar)));
  if (!sb) return;  // the window then shows no rows and cannot scroll
  *sb = ScrollBar{};
  textWindow->attachment = sb;
  Rect bar;
  SetRect(&bar, frame.right - 14, frame.top + 16, frame.right - 1, frame.bottom - 1);
  if (Hotspot* h = NewHotspot("_RightBar", textWindow, &bar)) h->click = ScrollBarClick;
  SetRect(&sb->upButton, bar.left, bar.top, bar.right, bar.top + 13);
  SetRect(&sb->downButton, bar.left, bar.bottom - 13, bar.right, bar.bottom);
  SetRect(&sb->track, bar.left, bar.top + 15, bar.right, bar.bottom - 15);
  PaintRect(&sb->upButton);
  PaintRect(&sb->downButton);
  TextMode(kTextInverse);
  MoveTo(sb->upButton.left + 3, sb->upButton.bottom - 3);
  DrawChar(kUpMark);
  MoveTo(sb->downButton.left + 3, sb->downButton.bottom - 3);
  DrawChar(kDownMark);
  sb->total = textBuffer.lineCount;
  sb->rows = static_cast<int16_t>(rows);
  sb->top = static_cast<int16_t>(top);
  DrawThumb(sb);
}

}  // namespace

int16_t ShowTextWindow(const char* title, const char* find) {
  if (!textBuffer.head) return 0;
  int w = TextWindowWidth(title);
  int rows = std::clamp<int>(textBuffer.lineCount, kMinTextRows, kMaxTextRows);
  int h = rows * kTextRowHeight + 17;
  Rect frame = PlaceTextWindow(w, h);

  if (pullWindow && pullWindow->frame.right >= frame.left) ClosePullDown();
  if (openingWindow || openingSave.pixels) CloseOpening();
  FreeWorkBufB();  // taken again when the window goes

  // A text window already open keeps the name: it goes with the reset.
  Window* opened = wopen("mWIN", frame.left, frame.top, RectWidth(frame), RectHeight(frame));
  if (!opened) {
    TextReset();
    return -1;
  }
  textWindow = opened;

  EraseRect(&frame);
  HideCursor();
  PenState saved;
  SavePenState(&saved);
  PenNormal();
  BackColor(uiBackColor);
  PenColor(uiBackColor);
  FrameRect(&frame);
  PenColor(uiPenColor);
  DrawTitleBar(frame, title);
  MakeCloseBox(frame);
  SetRect(&textWindow->contentRect, frame.left + 1, frame.top + 16, frame.right - 16,
          frame.bottom - 1);

  TextFind found{nullptr, 0};
  if (find && find[0]) found = FindTextLine(find, rows);
  MakeScrollBar(frame, rows, found.top);
  DrawTextRows(found.selected);

  RestorePenState(&saved);
  ShowCursor();
  return 0;
}

int16_t CloseBoxClick(Hotspot*, int16_t) {
  ForgetCurrent();
  if (pullWindow) ClosePullDown();
  TextReset();
  return 0;
}

void CloseTextWindow() {
  if (!textWindow) return;
  wclose(textWindow);
  textWindow = nullptr;
  // Every way the window goes takes the buffer back, not only TextReset: label names and
  // image planes need it. A failure leaves it gone; its users check for that.
  AllocWorkBufB();
}

ScrollBar* TextScrollBar() {
  return textWindow ? static_cast<ScrollBar*>(textWindow->attachment) : nullptr;
}

void ResetTextWindowPlacement() {
  placementMargin = 0;
}

int16_t TextReset() {
  CloseTextWindow();
  TextBuffer& b = textBuffer;
  while (b.head) {
    TextLine* line = b.head;
    b.head = line->next;
    DosFree(line);
  }
  b.last = nullptr;
  b.tailLink = &b.head;
  b.column = 0;
  b.lineCount = 0;
  b.maxLineWidth = 0;
  TextSetTag(nullptr);
  typedName.length = 0;
  selectedTextItem = -1;
  // A failure leaves workBufB gone; its users check for that.
  AllocWorkBufB();
  return 0;
}
