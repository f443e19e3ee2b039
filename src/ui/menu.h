#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

// The menu titles other folders reach; the menu bar makes them.
extern Hotspot* textTitle;
extern Hotspot* usTitle;
extern Hotspot* indexTitle;
extern Hotspot* statMapTitle;
extern Hotspot* topoMapTitle;
extern Hotspot* flipTitle;
// The open pull-down and the title it belongs to.
extern Window* pullWindow;
extern Hotspot* pullOwner;

inline constexpr int kPullRowHeight = 14;

// Height of a pull-down list of n rows.
constexpr int PullListHeight(int n) {
  return n * kPullRowHeight + 10;
}

// Draws the rows of a pull-down into its Window and makes their Hotspots.
using PullRowsFn = void (*)(Window* pull, const void* rows);

// " name " as the menu bar and pull-downs draw it, the name cut to maxName.
void PaddedName(const char* name, size_t maxName, char* out, size_t outSize);
// Closes another title's pull-down and highlights this title: what a title with nothing to list
// shows.
void HighlightPullTitle(Hotspot* title);
// The pull-down of title: after HighlightPullTitle, "Pull" opens at x, y, w x h as the open
// pull-down owned by title, with leave as its Window leave callback; erased, framed and in text
// mode 0, drawRows fills it. Without memory for the Window the title stays highlighted and no
// list opens.
void OpenPullWindow(Hotspot* title, int x, int y, int w, int h, WindowFn leave, PullRowsFn drawRows,
                    const void* rows);
// Row j of a pull-down list w pixels wide: text drawn from its left edge, and a Hotspot named
// name over it (none when memory runs out).
Hotspot* AddPullRow(Window* pull, int j, int w, const char* text, const char* name);
void ClosePullDown();
int16_t TitleLeave(Hotspot* title);
int16_t PullLeave(Window* w);
int16_t HighlightSpot(Hotspot* h);
int16_t UnhighlightSpot(Hotspot* h);
void GreySpot(Hotspot* h);
void UngreySpot(Hotspot* h);
void RefreshMenuBar();
// Sets or clears a title's disabled flag (title may be none); the look follows at the next
// RefreshMenuBar or when the pointer leaves it.
void EnableTitle(Hotspot* title, bool enabled);

void ResetMenuBar();
