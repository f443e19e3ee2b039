#include "script/labels.h"

#include <cstdio>

#include "platform/kit/kit.h"
#include "script/mapgroups.h"
#include "state/screen.h"
#include "state/workbufs.h"
#include "text/numbers.h"
#include "text/textwindow.h"
#include "ui/colors.h"

Rect nameBox = {0, 0, -1, -1};

namespace {

// What ShowLabelName saved, so that HideLabelName puts back exactly that: the outline's edges
// (on the screen) one after another in workBufA, and the name box in workBufB.
struct LabelSave {
  int edgeCount;
  Rect edges[4];
  bool nameBoxSaved;
};
LabelSave saved = {};

bool CanShow() {
  return !textWindow && workBufB;
}

// The visible parts of the outline's four edges. Only they change, so saving them (a few
// hundred bytes) instead of the whole area keeps any label within workBufA.
int VisibleEdges(const Rect& r, Rect* out) {
  const Rect edges[4] = {{r.left, r.top, r.right, r.top},
                         {r.left, r.bottom, r.right, r.bottom},
                         {r.left, r.top, r.left, r.bottom},
                         {r.right, r.top, r.right, r.bottom}};
  int n = 0;
  for (const Rect& e : edges) {
    if (SectRect(&e, &screenRect, &out[n])) ++n;
  }
  return n;
}

// Saves and draws the outline; no outline when its edges would not fit in workBufA.
void ShowOutline(const Rect& r) {
  Rect edges[4];
  int n = VisibleEdges(r, edges);
  int32_t total = 0;
  for (int i = 0; i < n; ++i) total += ImageSize(&edges[i]);
  if (total > kWorkBufASize) n = 0;
  uint8_t* at = workBufA;
  for (int i = 0; i < n; ++i) {
    ReadImage(&edges[i], at);
    at += ImageSize(&edges[i]);
    saved.edges[i] = edges[i];
  }
  saved.edgeCount = n;
  PenColor(uiBackColor);
  for (int i = 0; i < n; ++i) PaintRect(&edges[i]);
  PenColor(uiPenColor);
}

void ShowNameBox(const Hotspot* label) {
  char text[kHotspotNameLength + 3];
  snprintf(text, sizeof text, " %.*s ", kHotspotNameLength, label->name);
  int b = screenRect.bottom;
  SetRect(&nameBox, 0, b - 20, StringWidth(text) + 8, b);
  saved.nameBoxSaved = ImageSize(&nameBox) <= kWorkBufBSize;
  if (!saved.nameBoxSaved) return;
  ReadImage(&nameBox, workBufB);
  FillRect(&nameBox, kPatPen);
  PenColor(uiBackColor);
  FrameRect(&nameBox);
  PenColor(uiPenColor);
  MoveTo(4, nameBox.bottom - 7);
  TextMode(kTextInverse);
  DrawString(text);
}

}  // namespace

int16_t LabelCommand(char** args) {
  int16_t v[4];
  for (int i = 0; i < 4; ++i) {
    if (!ReadDecimal(args[1 + i], &v[i])) return -1;
  }
  if (!args[5]) return -1;
  Rect r;
  SetRect(&r, v[0], v[1], v[2], v[3]);
  Hotspot* h = NewHotspot(args[5], nullptr, &r);
  if (!h) return 0;
  h->enter = ShowLabelName;
  h->leave = HideLabelName;
  h->click = SwitchGrp;
  return 0;
}

int16_t ClearLabelsCommand(char**) {
  PurgeGlobalHotspots();
  return 0;
}

int16_t ShowLabelName(Hotspot* label) {
  saved = {};
  if (!CanShow()) return 0;
  PenState pen;
  SavePenState(&pen);
  HideCursor();
  PenNormal();
  BackColor(uiBackColor);
  ShowOutline(label->rect);
  ShowNameBox(label);
  ShowCursor();
  RestorePenState(&pen);
  return 0;
}

int16_t HideLabelName(Hotspot*) {
  LabelSave s = saved;
  saved = {};
  if (!CanShow()) return 0;
  PenState pen;
  SavePenState(&pen);
  PenNormal();
  HideCursor();
  if (s.nameBoxSaved) WriteImage(&nameBox, workBufB);
  const uint8_t* at = workBufA;
  for (int i = 0; i < s.edgeCount; ++i) {
    WriteImage(&s.edges[i], at);
    at += ImageSize(&s.edges[i]);
  }
  ShowCursor();
  RestorePenState(&pen);
  return 0;
}

void ResetLabels() {
  saved = {};
  nameBox = {0, 0, -1, -1};
}
