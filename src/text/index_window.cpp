#include "text/index_window.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "archive/findfile.h"
#include "platform/dos/stream.h"
#include "platform/kit/kit.h"
#include "state/paths.h"
#include "state/run.h"
#include "state/textbuf.h"
#include "text/splitargs.h"
#include "text/textwindow.h"
#include "ui/current.h"
#include "ui/menu.h"

TypedName typedName{};

namespace {

// A cell's label is also the base name of its index file.
struct IndexLayout {
  int columns;
  const char* rows[2][16];
};

constexpr IndexLayout kIndexLayouts[2] = {
    {13,
     {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"},
      {"N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}}},
    {16,
     {{"A", "An", "B", "Bi", "C", "Ci", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"},
      {"Mc", "N", "O", "P", "Q", "R", "S", "Se", "T", "Ti", "U", "V", "W", "X", "Y", "Z"}}},
};

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 14;
constexpr int kHeight = 62;
// Index lines are read this many characters at a time; display lines are cut to fit this.
constexpr int kIndexLineSize = 256;
constexpr const char* kLabel = "Name: ";

// Where the typed characters go: from typeX on typeBaseline, each advancing by typeAdvance.
int16_t typeX = 0;
int16_t typeBaseline = 0;
int16_t typeAdvance = 0;

void DrawAtTypingPosition(int index, const char* s) {
  MoveTo(typeX + typeAdvance * index, typeBaseline);
  for (; *s; ++s) DrawChar(static_cast<unsigned char>(*s));
}

// The cell whose label is the greatest one not above the typed name, compared by their first
// three characters in upper case.
Hotspot* CellFor(const char* typed) {
  char u[kTypedNameLength + 1];
  size_t n = strlen(typed);
  for (size_t i = 0; i <= n; ++i)
    u[i] = static_cast<char>(toupper(static_cast<unsigned char>(typed[i])));
  char best[4] = "";
  Hotspot* choice = nullptr;
  for (Hotspot* h = pullWindow->hotspots; h; h = h->next) {
    char t[4] = {};
    for (int i = 0; i < 3 && i < kHotspotNameLength && h->name[i]; ++i) {
      t[i] = static_cast<char>(toupper(static_cast<unsigned char>(h->name[i])));
    }
    if (strcmp(best, t) <= 0 && strcmp(t, u) <= 0) {
      choice = h;
      memcpy(best, t, sizeof best);
    }
  }
  return choice;
}

// Reads the index file and shows it titled with base, searched for the typed name.
void ShowIndex(const char* base) {
  char file[kHotspotNameLength + 8];
  snprintf(file, sizeof file, "%s.idx", base);
  ReadIndexFile(file);
  ShowTextWindow(base, typedName.text);
}

// "Name: " with the typing mark, then the cells column by column, row 0 before row 1: the order
// IndexKey walks.
void DrawCells(Window* pull, const void* rows) {
  const IndexLayout& layout = *static_cast<const IndexLayout*>(rows);
  int x = pull->frame.left;
  int y = pull->frame.top;
  MoveTo(x + 8, typeBaseline);
  DrawString(kLabel);
  DrawAtTypingPosition(0, "_");
  for (int i = 0; i < layout.columns; ++i) {
    for (int j = 0; j < 2; ++j) {
      const char* label = layout.rows[j][i];
      MoveTo(x + 16 + kCellWidth * i - StringWidth(label) / 2, y + 11 + kCellHeight * j);
      DrawString(label);
      Rect r;
      SetRect(&r, x + 8 + kCellWidth * i, y + 1 + kCellHeight * j, x + 23 + kCellWidth * i,
              y + 14 + kCellHeight * j);
      if (Hotspot* h = NewHotspot(label, pull, &r)) {
        h->enter = HighlightSpot;
        h->leave = UnhighlightSpot;
        h->click = IndexCellClick;
      }
    }
  }
}

}  // namespace

int16_t IndexPullDown(Hotspot* title) {
  if (pullOwner == title) return 0;
  const IndexLayout& layout = kIndexLayouts[indexTableSel ? 1 : 0];
  int x = title->rect.left;
  int y = title->rect.bottom;
  typeBaseline = static_cast<int16_t>(y + 46);
  typeX = static_cast<int16_t>(x + 8 + StringWidth(kLabel));
  typeAdvance = static_cast<int16_t>(StringWidth(" "));
  typedName.length = 0;

  OpenPullWindow(title, x, y, layout.columns * kCellWidth + 18, kHeight, PullLeave, DrawCells,
                 &layout);
  return 0;
}

int16_t IndexKey(int k) {
  if (!pullWindow) return 0;
  PenState saved;
  SavePenState(&saved);
  TextMode(kTextNormal);
  RasterOp(kOpReplace);
  int16_t& n = typedName.length;
  if (k >= 32 && k <= 126) {
    if (n < kTypedNameLength && (n > 0 || isalpha(k))) {
      HideCursor();
      char s[3] = {static_cast<char>(k), '_', '\0'};
      DrawAtTypingPosition(n, s);
      typedName.text[n++] = static_cast<char>(k);
      if (n <= 2) {
        typedName.text[n] = '\0';
        if (Hotspot* h = CellFor(typedName.text)) {
          pointerX = static_cast<int16_t>(h->rect.left + 8);
          pointerY = static_cast<int16_t>(h->rect.top + 7);
        }
      }
      ShowCursor();
    }
  } else if (k == 8 && n > 0) {
    HideCursor();
    --n;
    DrawAtTypingPosition(n, "_ ");
    ShowCursor();
  }
  RestorePenState(&saved);
  return 0;
}

int16_t IndexCellClick(Hotspot* cell, int16_t) {
  typedName.text[typedName.length] = '\0';
  char base[kHotspotNameLength + 1];
  HotspotName(cell, base);
  // The cell goes with the pull-down.
  ClosePullDown();
  TextReset();
  ForgetCurrent();
  ShowIndex(base);
  return 0;
}

int16_t IndexTitleClick(Hotspot* title, int16_t) {
  if (typedName.length == 0) return 0;
  typedName.text[typedName.length] = '\0';
  char base[kHotspotNameLength + 1];
  HotspotName(title, base);
  base[8] = '\0';
  for (char* c = base; *c; ++c) *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));

  LeaveCurWindow();
  ClosePullDown();
  TextReset();
  ShowIndex(base);
  return 0;
}

int16_t ReadIndexFile(const char* name) {
  const char* path = FindFile(name, APATH);
  if (!path) return -1;
  // Archive members are not files: they cannot be opened here.
  DosStream* file = DosFopen(path, "r");
  if (!file) return -1;
  char line[kIndexLineSize];
  char shown[kIndexLineSize];
  while (DosFgets(line, sizeof line, file)) {
    // A quote left open ends with the line, not with its line feed inside the word.
    line[strcspn(line, "\n")] = '\0';
    char** words = SplitArgs(line);
    if (!words[0] || !words[1]) continue;
    // The name is padded, never cut; a line too long for the buffer loses the end of its second
    // column but keeps its ending, so the next entry starts a line of its own.
    int n = snprintf(shown, sizeof shown, " %-30s %s \n", words[0], words[1]);
    if (n >= kIndexLineSize) memcpy(shown + kIndexLineSize - 3, " \n", 3);
    TextSetTag(words[2] ? words[2] : words[1]);
    if (TextPutString(shown) != 0) break;  // out of memory: what was read is shown
  }
  CursorStyle(kCursorBusy);
  DosFclose(file);
  return 0;
}

void ResetIndexWindow() {
  typedName = TypedName{};
  typeX = typeBaseline = typeAdvance = 0;
}
