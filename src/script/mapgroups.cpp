#include "script/mapgroups.h"

int16_t mapType = -1;

// Minimal stand-in until map groups land: no group is known.
int16_t SwitchGrp(Hotspot*, int16_t) {
  return 0;
}
