/*
 * Opens pop-up areas by copying the pixels beneath them into memory, and closes them by writing
 * those pixels back. Open Windows form a doubly linked list, newest first, which is searched from
 * its head. Overlapping Windows must be closed newest first, or the older one's pixels would land
 * on top of the newer one.
 */
#include "ui/window.h"

#include <cstring>
#include <new>

#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "state/fixed_name.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/modal.h"

Window* windowList = nullptr;
Window* windowListTail = nullptr;

namespace {

Window* FindWindow(const char* name) {
  for (Window* w = windowList; w; w = w->next) {
    // Names that agree in their first 32 characters count as the same Window.
    if (strncmp(w->name, name, kWindowNameLength) == 0) return w;
  }
  return nullptr;
}

void FreeStrips(Window* w) {
  for (void*& strip : w->saved) {
    DosFree(strip);
    strip = nullptr;
  }
}

}  // namespace

Window* wopen(const char* name, int left, int top, int width, int height) {
  if (FindWindow(name)) {
    dosErrno = kEExists;
    return nullptr;
  }
  auto* w = static_cast<Window*>(DosAlloc(sizeof(Window)));
  if (!w) return nullptr;
  // Leaves the links, callbacks and strips null, which FreeStrips and wclose depend on.
  new (w) Window{};

  // Hidden before ReadImage, so that the cursor is not saved with the pixels.
  HideCursor();
  Port* saved = nullptr;
  GetPort(&saved);
  InitPort(&w->port);
  PortSize(width, height);
  MovePortTo(left, top);
  SetRect(&w->frame, left, top, left + width - 1, top + height - 1);
  PenColor(uiPenColor);
  BackColor(uiBackColor);
  SetPort(saved);
  StoreFixedName(w->name, name, kWindowNameLength);

  // The fewest equal strips whose first one stays below the size limit.
  int n = 1;
  int h = height;
  for (; n <= kMaxStrips; ++n) {
    // Rounded up, and the last strip takes the rest: a height of 100 in 3 strips gives 34, 34 and
    // 32.
    h = (height + n - 1) / n;
    Rect first;
    SetRect(&first, left, top, left + width - 1, top + h - 1);
    if (ImageParas(&first) < kStripParaLimit) break;
  }
  if (n > kMaxStrips) {
    DosFree(w);
    ShowCursor();
    return nullptr;
  }
  for (int j = 0; j < n; ++j) {
    int bottom = j == n - 1 ? top + height - 1 : top + (j + 1) * h - 1;
    Rect strip;
    SetRect(&strip, left, top + j * h, left + width - 1, bottom);
    w->saved[j] = DosAlloc(static_cast<size_t>(ImageParas(&strip)) * 16);
    if (!w->saved[j]) {
      // The Window is not in the list yet, so only its memory has to be given back.
      FreeStrips(w);
      DosFree(w);
      ShowCursor();
      return nullptr;
    }
    ReadImage(&strip, w->saved[j]);
    DupRect(&strip, &w->stripRect[j]);
  }

  w->next = windowList;
  if (windowList) windowList->prev = w;
  windowList = w;
  if (!windowListTail) windowListTail = w;
  ShowCursor();
  return w;
}

int16_t wclose(Window* w) {
  // Comes before the Hotspots are freed, because it walks their list.
  ForgetWindow(w);
  HideCursor();
  RasterOp(kOpReplace);
  for (int j = kMaxStrips - 1; j >= 0; --j) {
    if (!w->saved[j]) continue;
    WriteImage(&w->stripRect[j], w->saved[j]);
    DosFree(w->saved[j]);
  }
  FreeHotspotList(&w->hotspots);
  DosFree(w->attachment);
  (w->prev ? w->prev->next : windowList) = w->next;
  (w->next ? w->next->prev : windowListTail) = w->prev;
  DosFree(w);
  ShowCursor();
  return 0;
}

Window* WindowAt(const Point* pt) {
  for (Window* w = windowList; w; w = w->next) {
    if (PtInRect(pt, &w->frame)) return w;
  }
  return nullptr;
}

// Each wclose unlinks the head, so this closes newest first until the list is empty.
void ResetWindows() {
  while (windowList) wclose(windowList);
}
