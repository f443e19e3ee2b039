#include "print/drivers.h"

// Text items are not loaded yet: no item can be opened, so nothing is printed.
PageLayout pageLayout = {};

int16_t PrintTextItem(void*, int16_t, int16_t, OutputFn) {
  return 0;
}
