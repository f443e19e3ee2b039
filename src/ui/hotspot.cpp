#include "ui/hotspot.h"

#include <cstring>

#include "platform/dos/errors.h"
#include "ui/fixed_name.h"
#include "ui/window.h"

Hotspot* globalHotspots = nullptr;

namespace {

PurgeHook purgeHook = nullptr;

}  // namespace

void SetPurgeHook(PurgeHook hook) {
  purgeHook = hook;
}

Hotspot* NewHotspot(const char* name, Window* window, const Rect* rect) {
  auto* h = static_cast<Hotspot*>(DosAlloc(sizeof(Hotspot)));
  if (!h) return nullptr;
  memset(h, 0, sizeof *h);
  StoreFixedName(h->name, name, kHotspotNameLength);
  DupRect(rect, &h->rect);
  h->window = window;
  Hotspot** tail = window ? &window->hotspots : &globalHotspots;
  while (*tail) tail = &(*tail)->next;
  *tail = h;
  return h;
}

void PurgeGlobalHotspots() {
  if (purgeHook) purgeHook();
  Hotspot** link = &globalHotspots;
  while (*link) {
    Hotspot* h = *link;
    if (h->name[0] == '_') {
      link = &h->next;
    } else {
      *link = h->next;
      DosFree(h);
    }
  }
}

void FreeHotspotList(Hotspot** head) {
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
