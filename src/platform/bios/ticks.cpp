/*
 * Forwards the tick count and idle polling to the current backend.
 */
#include "platform/bios/ticks.h"

#include "platform/backend.h"

uint32_t BiosTicks() {
  return CurrentBackend()->Ticks();
}

void BiosIdle() {
  CurrentBackend()->Poll();
}
