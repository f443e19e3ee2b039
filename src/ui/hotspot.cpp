#include "ui/hotspot.h"

#include <cstring>

#include "platform/dos/errors.h"
#include "state/fixed_name.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/modal.h"
#include "ui/window.h"

Hotspot* globalHotspots = nullptr;

namespace {

// The last of globalHotspots, or null to look for it: a map's labels are added one after another,
// each at the end. Only this file adds to the list or takes from it.
Hotspot* globalLast = nullptr;

}  // namespace

Hotspot* NewHotspot(const char* name, Window* window, const Rect* rect) {
  auto* h = static_cast<Hotspot*>(DosAlloc(sizeof(Hotspot)));
  if (!h) return nullptr;
  memset(h, 0, sizeof *h);
  StoreFixedName(h->name, name, kHotspotNameLength);
  DupRect(rect, &h->rect);
  h->window = window;
  // With globalLast set, its next is null and the walk below ends at once; a Window's list is
  // walked from its head.
  Hotspot** tail = window ? &window->hotspots : globalLast ? &globalLast->next : &globalHotspots;
  while (*tail) tail = &(*tail)->next;
  *tail = h;
  if (!window) globalLast = h;
  return h;
}

void PurgeGlobalHotspots() {
  ClosePullDown();
  ForgetCurrent();
  Hotspot** link = &globalHotspots;
  globalLast = nullptr;
  while (*link) {
    Hotspot* h = *link;
    if (h->name[0] == '_') {
      globalLast = h;
      link = &h->next;
    } else {
      *link = h->next;
      DosFree(h);
    }
  }
}

void FreeHotspotList(Hotspot** head) {
  if (head == &globalHotspots) globalLast = nullptr;
  while (*head) {
    Hotspot* h = *head;
    *head = h->next;
    DosFree(h);
  }
}

Hotspot* HitHotspot(Hotspot* head, const Point* pt) {
  for (Hotspot* h = head; h; h = h->next) {
    if (!HotspotDisabled(h) && PtInRect(pt, &h->rect)) return h;
  }
  return nullptr;
}

const char* HotspotName(const Hotspot* h, char* out) {
  memcpy(out, h->name, kHotspotNameLength);
  out[kHotspotNameLength] = '\0';
  return out;
}

bool HotspotDisabled(const Hotspot* h) {
  return (h->flags & kHotspotDisabled) != 0;
}

void ResetHotspots() {
  FreeHotspotList(&globalHotspots);
}
