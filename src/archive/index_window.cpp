#include "archive/index_window.h"

// Minimal stand-in until the name index lands.
int16_t IndexKey(int) {
  return 0;
}
