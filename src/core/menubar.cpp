/*
 * Draws the menu bar and carries out what its titles and list rows do. BuildMenuBar writes each
 * title of menuTable and makes a hotspot that holds the row's callbacks and data. Entering TopoMap
 * or StatMap opens a list: PullDown finds the items in the hotspot's data, StatPullDown builds
 * them from themaTable, and both use OpenPullDown, which measures the names and leaves the drawing
 * to DrawListRows. A click on a list row works from the row's name, which its hotspot carries.
 */
#include "core/menubar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/kit/kit.h"
#include "print/print_job.h"
#include "script/mapgroups.h"
#include "script/thema.h"
#include "state/fixed_name.h"
#include "state/run.h"
#include "state/screen.h"
#include "text/index_window.h"
#include "text/textmenu.h"
#include "text/textwindow.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/menu.h"

namespace {

// Fits GoWorld to the form of a click callback; the hotspot and the buttons play no part.
int16_t USClick(Hotspot*, int16_t) {
  return GoWorld();
}

int16_t FlipClick(Hotspot*, int16_t) {
  return FlipMap();
}

// clang-format off
MenuItem regionItems[] = {
    {"United States", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"Northwestern U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"North Central U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"Northeastern U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"Southwestern U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"South Central U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"Southeastern U.S.", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {"Alaska/Hawaii", HighlightSpot, UnhighlightSpot, RegionClick, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The titles from the left; Quit follows at the right end.
MenuItem menuTable[] = {
    {"Text", TextMenuPullDown, TitleLeave, nullptr, nullptr, &textTitle},
    {"U.S.", HighlightSpot, UnhighlightSpot, USClick, nullptr, &usTitle},
    {"Index", IndexPullDown, TitleLeave, IndexTitleClick, nullptr, &indexTitle},
    {"StatMap", StatPullDown, TitleLeave, nullptr, nullptr, &statMapTitle},
    {"TopoMap", PullDown, TitleLeave, nullptr, regionItems, &topoMapTitle},
    {"Flip", HighlightSpot, UnhighlightSpot, FlipClick, nullptr, &flipTitle},
    {"Print", HighlightSpot, UnhighlightSpot, PrintClick, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};
// clang-format on

Hotspot* AddTitle(const char* title, int x, int w) {
  // Two more characters for the underscore and the terminator. The main loop's key search wants
  // '_' and then the upper-case key, so "_Flip" answers to f and F.
  char name[kHotspotNameLength + 2];
  snprintf(name, sizeof name, "_%s", title);
  Rect r;
  SetRect(&r, x, 0, x + w, 13);
  return NewHotspot(name, nullptr, &r);
}

// Carries the list from OpenPullDown to DrawListRows through the window's untyped pointer. It is a
// local of OpenPullDown and lasts only as long as that call.
struct ListRows {
  const MenuItem* items;
  size_t maxName;
  int width;
};

void DrawListRows(Window* pull, const void* rows) {
  const ListRows& list = *static_cast<const ListRows*>(rows);
  char text[kMaxStringLength + 1];
  for (int j = 0; list.items[j].name; ++j) {
    const MenuItem& item = list.items[j];
    // Padded to the same limit as when it was measured, so that the text fits the list's width.
    PaddedName(item.name, list.maxName, text, sizeof text);
    if (Hotspot* h = AddPullRow(pull, j, list.width, text, item.name)) {
      h->enter = item.enter;
      h->leave = item.leave;
      h->click = item.click;
    }
  }
}

// Opens the list of items under the title, each row " name " with the name cut to maxName.
void OpenPullDown(Hotspot* title, const MenuItem* items, size_t maxName) {
  char text[kMaxStringLength + 1];
  int w = 0;
  int n = 0;
  // The window needs its size before any row is drawn, so this pass finds the widest name and the
  // number of rows.
  for (; items[n].name; ++n) {
    PaddedName(items[n].name, maxName, text, sizeof text);
    w = std::max(w, StringWidth(text));
  }
  ListRows rows{items, maxName, w};
  OpenPullWindow(title, title->rect.left, title->rect.bottom + 1, w + 2, PullListHeight(n),
                 PullLeave, DrawListRows, &rows);
}

}  // namespace

void BuildMenuBar() {
  PenState saved;
  SaveUiPen(&saved);
  PaintRect(&menuBarRect);
  TextMode(kTextInverse);
  char text[kMaxStringLength + 1];
  int x = 0;
  for (MenuItem* row = menuTable; row->name; ++row) {
    PaddedName(row->name, kMaxStringLength - 2, text, sizeof text);
    int w = StringWidth(text);
    MoveTo(x, 10);
    DrawString(text);
    Hotspot* h = AddTitle(row->name, x, w);
    // Stored even when no hotspot was made, so the title's variable is then null and users must
    // test it.
    if (row->out) *row->out = h;
    if (h) {
      h->enter = row->enter;
      h->leave = row->leave;
      h->click = row->click;
      h->data = row->data;
    }
    // Titles stand edge to edge: widths of 40 and 32 put the third at 72.
    x += w;
  }
  int w = StringWidth(" Quit ");
  // Placed from the right edge, which is why Quit has no row in the table: a width of 48 on a
  // screen 640 wide gives 592.
  x = screenRect.right - w;
  MoveTo(x, 10);
  DrawString(" Quit ");
  if (Hotspot* quit = AddTitle("Quit", x, w)) {
    quit->enter = HighlightSpot;
    quit->leave = UnhighlightSpot;
    quit->click = QuitClick;
  }
  RestorePenState(&saved);
}

int16_t PullDown(Hotspot* title) {
  // Entering the title again while its list is open must not build the list anew.
  if (title == pullOwner) return 0;
  OpenPullDown(title, static_cast<const MenuItem*>(title->data), kMaxStringLength - 2);
  return 0;
}

int16_t StatPullDown(Hotspot* title) {
  if (title == pullOwner) return 0;
  // Row names are NUL-terminated copies: a 32-character title has no terminator in the table.
  static char names[kThemaEntries][kThemaTitleLength + 1];
  // One row more than there can be maps, for the nameless row that ends the list.
  static MenuItem items[kThemaEntries + 1];
  // A count below 0 gives no rows, and one above the table's size stops at its end.
  int n = std::clamp<int>(themaCount, 0, kThemaEntries);
  for (int i = 0; i < n; ++i) {
    ReadFixedName(themaTable[i].title, kThemaTitleLength, names[i]);
    items[i] = {names[i], HighlightSpot, UnhighlightSpot, StatItemClick, nullptr, nullptr};
  }
  // Ends the list here and hides rows left over from an earlier, longer one.
  items[n] = {};
  if (n == 0) {
    HighlightPullTitle(title);
    return 0;
  }
  OpenPullDown(title, items, kThemaTitleLength);
  return 0;
}

int16_t QuitClick(Hotspot*, int16_t) {
  // MainLoop tests this flag before each pass, so the program leaves the loop once this click is
  // done.
  runFlag = false;
  return 0;
}

int16_t PrintClick(Hotspot*, int16_t) {
  HideCursor();
  LeaveCurrent();
  ClosePullDown();
  CloseTextWindow();
  // The status is kept so that the cursor comes back whether or not the job succeeded.
  int16_t status = RunPrintJob();
  ShowCursor();
  return status;
}

int16_t RegionClick(Hotspot* item, int16_t buttons) {
  return SwitchGrp(item, buttons);
}

int16_t StatItemClick(Hotspot* item, int16_t) {
  const ThemaEntry* entry = FindThema(item->name);
  if (!entry) return 0;
  // The item goes with its pull-down, and the macro may rewrite the table.
  char file[kThemaFileLength + 1];
  ReadFixedName(entry->file, kThemaFileLength, file);
  // From here on only the copied file name is used, neither item nor entry.
  ForgetCurrent();
  ClosePullDown();
  CloseTextWindow();
  return SetMap(file, nullptr);
}
