#include "text/textmenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/mainloop.h"
#include "core/menubar.h"
#include "platform/kit/kit.h"
#include "text/formattext.h"
#include "text/textbuf.h"
#include "text/textitems.h"
#include "text/textsource.h"
#include "text/textwindow.h"

int16_t selectedTextItem = -1;

namespace {

constexpr int kRowHeight = 14;
// " " + a heading of at most 70 characters + " "
constexpr int kItemTextSize = kTextHeadingLength + 3;

// " label ", or the heading's first word when the label is empty.
const char* ItemText(const TextItem& item, char* out) {
  char field[kTextHeadingLength + 1];
  if (item.label[0]) {
    TextItemLabel(&item, field);
  } else {
    TextItemHeading(&item, field);
    field[strcspn(field, " \t\n\v\f\r")] = '\0';
  }
  snprintf(out, kItemTextSize, " %s ", field);
  return out;
}

// The pull-down reaches into the text window, or is right of it.
bool OverlapsTextWindow() {
  return textWindow && pullWindow->frame.right >= textWindow->frame.left;
}

}  // namespace

int16_t TextMenuPullDown(Hotspot* title) {
  if (title == pullOwner) return 0;
  if (pullWindow) ClosePullDown();
  HighlightSpot(title);
  int n = std::min<int>(textItemCount, kMaxTextItems);
  char text[kItemTextSize];
  int w = 0;
  for (int i = 0; i < n; ++i) w = std::max(w, StringWidth(ItemText(textItems[i], text)));
  if (n == 0) return 0;

  int x = title->rect.left;
  int y = title->rect.bottom + 1;
  HideCursor();
  pullWindow = wopen("Pull", x, y, w + 2, n * kRowHeight + 10);
  if (!pullWindow) {
    ShowCursor();
    return 0;
  }
  pullOwner = title;
  pullWindow->leave = TextPullLeave;
  EraseRect(&pullWindow->frame);
  FrameRect(&pullWindow->frame);
  TextMode(kTextNormal);
  for (int i = 0; i < n; ++i) {
    MoveTo(x + 1, y + i * kRowHeight + 11);
    DrawString(ItemText(textItems[i], text));
    Rect r;
    SetRect(&r, x + 1, y + i * kRowHeight + 1, x + w, y + i * kRowHeight + kRowHeight);
    char name[12];
    snprintf(name, sizeof name, "%d", i);
    if (Hotspot* h = NewHotspot(name, pullWindow, &r)) {
      h->enter = HighlightSpot;
      h->leave = UnhighlightSpot;
      h->click = ShowTextItem;
    }
  }
  ShowCursor();
  return 0;
}

int16_t TextPullLeave(Window*) {
  if (curHotspot == textTitle) return 0;
  if (!textWindow || selectedTextItem < 0 || OverlapsTextWindow()) ClosePullDown();
  return 0;
}

int16_t ShowTextItem(Hotspot* h, int16_t) {
  char name[kHotspotNameLength + 1];
  char* end = nullptr;
  long n = strtol(HotspotName(h, name), &end, 10);
  if (end == name || *end || n < 0 || n >= kMaxTextItems) return 0;

  if (TextSourceOpenItem(static_cast<int16_t>(n)) != 0) {
    ShowTextWindow("Text Select Error", nullptr);
    return 0;
  }
  char title[kTextHeadingLength + 1];
  TextItemTitle(&textItems[n], title);

  if (curHotspot && curHotspot->leave) curHotspot->leave(curHotspot);
  curHotspot = nullptr;
  if (pullWindow) {
    placementMargin = static_cast<int16_t>(pullWindow->frame.right + 1);
    if (OverlapsTextWindow()) {
      ClosePullDown();
      curWindow = nullptr;
    }
  }
  TextReset();
  FormatText(TextFormatLimit());
  TextSourceClose();
  // An item without text still gets its window, with one empty line under its title.
  if (!textBuffer.head) TextPutString(" \n");
  HideCursor();
  ShowTextWindow(title, nullptr);
  selectedTextItem = static_cast<int16_t>(n);
  ShowCursor();
  if (!pullWindow) curWindow = nullptr;
  return 0;
}
