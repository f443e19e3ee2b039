/*
 * Holds the run flag and pointer state; ResetRunState restores the same starting values.
 */
#include "state/run.h"

bool runFlag = true;
int16_t pointerX = 7;
int16_t pointerY = 21;
uint8_t heldButtons = 0;
int16_t keyMovePending = 0;

void ResetRunState() {
  runFlag = true;
  pointerX = 7;
  pointerY = 21;
  heldButtons = 0;
  keyMovePending = 0;
}
