/*
 * Pulling down only passes the title to HighlightSpot; clicks return 0.
 */
#include "archive/index_pending.h"

#include "core/menubar.h"

int16_t PendingIndexPullDown(Hotspot* title) {
  return HighlightSpot(title);
}

int16_t PendingIndexClick(Hotspot*, int16_t) {
  return 0;
}
