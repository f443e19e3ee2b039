#include "text_capture.h"

#include <cstdint>

#include "text/textbuf.h"

namespace {
std::string captured;
}

// Archive code writes its messages with TextPutString only; defining it here keeps the text
// buffer out of this program and lets the tests read the exact message texts.
int16_t TextPutString(const char* s) {
  captured += s;
  return 0;
}

const std::string& CapturedText() {
  return captured;
}
void ClearCapturedText() {
  captured.clear();
}
