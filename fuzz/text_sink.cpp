#include <cstdint>

#include "state/textbuf.h"

// The archive reader's messages go nowhere; the real text buffer would keep them all.
int16_t TextPutString(const char*) {
  return 0;
}
