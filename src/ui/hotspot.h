#pragma once

#include <cstdint>

#include "platform/kit/rect.h"

struct Window;
struct Hotspot;

using HotspotFn = int16_t (*)(Hotspot*);
using HotspotClickFn = int16_t (*)(Hotspot*, int16_t buttons);

inline constexpr int kHotspotNameLength = 32;

enum : uint16_t {
  kHotspotDisabled = 1,  // skipped by hit testing and hot keys; greyed on the menu bar
  kHotspotGreyed = 2,    // the greyed look is drawn
};

// A named clickable rectangle in screen coordinates, edges included. A name beginning with '_'
// marks a persistent global Hotspot whose second character is its hot key.
struct Hotspot {
  Hotspot* next;
  char name[kHotspotNameLength];  // not terminated when all 32 are used
  Rect rect;
  Window* window;  // owner, or none for the global list
  uint16_t flags;
  HotspotFn enter;
  HotspotFn leave;
  HotspotClickFn click;
  void* data;
};

// The global list: menu titles and map labels.
extern Hotspot* globalHotspots;

// Appends a new Hotspot to the Window's list, or to the global list when window is none.
// Returns none when memory runs out.
Hotspot* NewHotspot(const char* name, Window* window, const Rect* rect);
// Closes the open pull-down and lets go of the Window and Hotspot under the pointer (through the
// modal link, once one is set), then removes every global Hotspot whose name does not begin
// with '_'.
void PurgeGlobalHotspots();
// Frees a whole list without calling any callback.
void FreeHotspotList(Hotspot** head);
// The first Hotspot of a list that is not disabled and contains pt, or none.
Hotspot* HitHotspot(Hotspot* head, const Point* pt);
// Reads a Hotspot's name into out (at least 33 bytes).
const char* HotspotName(const Hotspot* h, char* out);
bool HotspotDisabled(const Hotspot* h);

void ResetHotspots();
