/*
 * Highlights the title without a list and ignores requests to show a file.
 */
#include "text/textmenu_pending.h"

#include "core/menubar.h"

int16_t PendingTextPullDown(Hotspot* title) {
  return HighlightSpot(title);
}

void PendingTextFileShow(const char*, const char*) {}
