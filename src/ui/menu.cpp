/*
 * Opens and closes pull-down lists and switches menu titles between their normal, inverted and
 * greyed looks. With TitleLeave and PullLeave as callbacks, a list stays open while the pointer
 * moves between it and its title, and closes when it goes elsewhere. Highlighting is a plain
 * inversion, so each HighlightSpot needs exactly one UnhighlightSpot to undo it.
 */
#include "ui/menu.h"

#include <cstdio>
#include <cstring>

#include "platform/kit/kit.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/opening.h"

Hotspot* textTitle = nullptr;
Hotspot* usTitle = nullptr;
Hotspot* indexTitle = nullptr;
Hotspot* statMapTitle = nullptr;
Hotspot* topoMapTitle = nullptr;
Hotspot* flipTitle = nullptr;
Window* pullWindow = nullptr;
Hotspot* pullOwner = nullptr;

void PaddedName(const char* name, size_t maxName, char* out, size_t outSize) {
  // A name that fills its field has no terminator, so strnlen and the precision stop the read at
  // maxName.
  snprintf(out, outSize, " %.*s ", static_cast<int>(strnlen(name, maxName)), name);
}

void HighlightPullTitle(Hotspot* title) {
  if (pullWindow) ClosePullDown();
  HighlightSpot(title);
}

void OpenPullWindow(Hotspot* title, int x, int y, int w, int h, WindowFn leave, PullRowsFn drawRows,
                    const void* rows) {
  // This also closes an open list, whose name "Pull" would otherwise make wopen refuse the new
  // one.
  HighlightPullTitle(title);
  HideCursor();
  pullWindow = wopen("Pull", x, y, w, h);
  if (!pullWindow) {
    ShowCursor();
    return;
  }
  pullOwner = title;
  pullWindow->leave = leave;
  PenState saved;
  SaveUiPen(&saved);
  EraseRect(&pullWindow->frame);
  FrameRect(&pullWindow->frame);
  TextMode(kTextNormal);
  drawRows(pullWindow, rows);
  RestorePenState(&saved);
  ShowCursor();
}

Hotspot* AddPullRow(Window* pull, int j, int w, const char* text, const char* name) {
  int x = pull->frame.left;
  // Rows touch without sharing a line: row 2 starts at top + 28 and its Hotspot covers top + 29 to
  // top + 42, then row 3 begins at top + 43.
  int y = pull->frame.top + j * kPullRowHeight;
  MoveTo(x + 1, y + 11);
  DrawString(text);
  Rect r;
  SetRect(&r, x + 1, y + 1, x + w, y + kPullRowHeight);
  return NewHotspot(name, pull, &r);
}

void ClosePullDown() {
  if (!pullWindow) return;
  HideCursor();
  // wclose does not call the leave callback, so PullLeave is not entered again from here.
  wclose(pullWindow);
  pullWindow = nullptr;
  if (pullOwner) {
    UnhighlightSpot(pullOwner);
    pullOwner = nullptr;
  }
  ShowCursor();
}

int16_t TitleLeave(Hotspot* title) {
  if (!pullWindow) {
    UnhighlightSpot(title);
  } else if (curWindow != pullWindow) {
    ClosePullDown();
  }
  return 0;
}

int16_t PullLeave(Window*) {
  if (curHotspot != pullOwner) ClosePullDown();
  return 0;
}

int16_t HighlightSpot(Hotspot* h) {
  HideCursor();
  InvertRect(&h->rect);
  ShowCursor();
  return 0;
}

int16_t UnhighlightSpot(Hotspot* h) {
  HideCursor();
  InvertRect(&h->rect);
  // A title disabled while inverted gets its grey only now, because RefreshMenuBar passes over the
  // hovered title and the owner of the open list.
  if ((h->flags & kHotspotDisabled) && !(h->flags & kHotspotGreyed)) GreySpot(h);
  ShowCursor();
  return 0;
}

void GreySpot(Hotspot* h) {
  PenState saved;
  SavePenState(&saved);
  PenNormal();
  PenPattern(kPatGrey);
  // Unlike an inversion, this cannot be undone by repeating it, so UngreySpot draws the text anew.
  RasterOp(kOpOr);
  PaintRect(&h->rect);
  h->flags |= kHotspotGreyed;
  RestorePenState(&saved);
}

void UngreySpot(Hotspot* h) {
  PenState saved;
  SavePenState(&saved);
  PenNormal();
  BackColor(0);
  TextMode(kTextInverse);
  char text[kHotspotNameLength + 3];
  // The leading '_' of a persistent name is not drawn.
  PaddedName(h->name + 1, kHotspotNameLength - 1, text, sizeof text);
  MoveTo(h->rect.left, h->rect.top + 10);
  DrawString(text);
  h->flags &= ~kHotspotGreyed;
  RestorePenState(&saved);
}

void RefreshMenuBar() {
  if (openingSave.pixels) return;
  HideCursor();
  for (Hotspot* h = globalHotspots; h; h = h->next) {
    if (h == curHotspot || h == pullOwner) continue;
    bool disabled = h->flags & kHotspotDisabled;
    bool greyed = h->flags & kHotspotGreyed;
    if (disabled && !greyed) {
      GreySpot(h);
    } else if (!disabled && greyed) {
      UngreySpot(h);
    }
  }
  ShowCursor();
}

void EnableTitle(Hotspot* title, bool enabled) {
  if (!title) return;
  if (enabled) {
    title->flags &= ~kHotspotDisabled;
  } else {
    title->flags |= kHotspotDisabled;
  }
}

// Only drops the pointers; ResetWindows and ResetHotspots free what is still in their lists.
void ResetMenuBar() {
  textTitle = usTitle = indexTitle = statMapTitle = topoMapTitle = flipTitle = nullptr;
  pullWindow = nullptr;
  pullOwner = nullptr;
}
