/*
 * Returns 0 at once and changes no state or output.
 */
#include "print/printjob_pending.h"

int16_t PendingPrintJob() {
  return 0;
}
