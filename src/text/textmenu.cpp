/*
 * Lists the loaded text items in a pull-down and shows the clicked one, word-wrapped, in the text
 * window. Each row's hotspot is named by its item number, and the click handler parses that number
 * back to find the item. Where the text window stands relative to the pull-down decides whether
 * the list stays open, both on leaving it and after a click.
 */
#include "text/textmenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit/kit.h"
#include "state/textbuf.h"
#include "text/failure_window.h"
#include "text/formattext.h"
#include "text/textitems.h"
#include "text/textsource.h"
#include "text/textwindow.h"
#include "ui/current.h"
#include "ui/menu.h"

int16_t selectedTextItem = -1;

namespace {

// " " + a heading of at most 70 characters + " "
constexpr int kItemTextSize = kTextHeadingLength + 3;

// " label ", or the heading's first word when the label is empty.
const char* ItemText(const TextItem& item, char* out) {
  char field[kTextHeadingLength + 1];
  if (item.label[0]) {
    TextItemLabel(&item, field);
  } else {
    TextItemHeading(&item, field);
    // Cuts at the first white space, so the heading "Getting started" gives " Getting "; without
    // any, the cut lands on the existing NUL.
    field[strcspn(field, " \t\n\v\f\r")] = '\0';
  }
  snprintf(out, kItemTextSize, " %s ", field);
  return out;
}

// The pull-down reaches into the text window, or is right of it.
bool OverlapsTextWindow() {
  // Edges are inclusive, so a shared column counts as overlap. pullWindow must be open, as only
  // textWindow is tested.
  return textWindow && pullWindow->frame.right >= textWindow->frame.left;
}

struct ItemRows {
  int count;
  int width;
};

void DrawItemRows(Window* pull, const void* rows) {
  const ItemRows& list = *static_cast<const ItemRows*>(rows);
  char text[kItemTextSize];
  for (int i = 0; i < list.count; ++i) {
    char name[12];
    snprintf(name, sizeof name, "%d", i);
    if (Hotspot* h = AddPullRow(pull, i, list.width, ItemText(textItems[i], text), name)) {
      h->enter = HighlightSpot;
      h->leave = UnhighlightSpot;
      h->click = ShowTextItem;
    }
  }
}

}  // namespace

int16_t TextMenuPullDown(Hotspot* title) {
  if (title == pullOwner) return 0;
  int n = std::min<int>(textItemCount, kMaxTextItems);
  char text[kItemTextSize];
  int w = 0;
  for (int i = 0; i < n; ++i) w = std::max(w, StringWidth(ItemText(textItems[i], text)));
  if (n == 0) {
    HighlightPullTitle(title);
    return 0;
  }
  ItemRows rows{n, w};
  OpenPullWindow(title, title->rect.left, title->rect.bottom + 1, w + 2, PullListHeight(n),
                 TextPullLeave, DrawItemRows, &rows);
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
  // Accepts only a whole number within the table: "3" passes, while "3x", an empty name or "24" is
  // ignored.
  if (end == name || *end || n < 0 || n >= kMaxTextItems) return 0;

  if (TextSourceOpenItem(static_cast<int16_t>(n)) != 0) {
    ShowFailureWindow("Text Select Error");
    return 0;
  }
  char title[kTextHeadingLength + 1];
  TextItemTitle(&textItems[n], title);

  LeaveCurHotspot();
  if (pullWindow) {
    // Set before ShowTextWindow, which centres the window right of this margin and then clears it:
    // a right edge of 99 gives 100.
    placementMargin = static_cast<int16_t>(pullWindow->frame.right + 1);
    if (OverlapsTextWindow()) {
      ClosePullDown();
      ForgetCurrent();
    }
  }
  TextReset();
  FormatText(TextFormatLimit());
  TextSourceClose();
  // An item without text still gets its window, with one empty line under its title.
  if (!textBuffer.head) TextPutString(" \n");
  HideCursor();
  ShowTextWindow(title, nullptr);
  // Comes after TextReset, which puts it back to -1; TextPullLeave closes the list while this is
  // negative.
  selectedTextItem = static_cast<int16_t>(n);
  ShowCursor();
  if (!pullWindow) ForgetCurrent();
  return 0;
}
