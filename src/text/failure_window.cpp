/*
 * Shows the text buffer in the text window under a failure title, first copying its lines to
 * standard error when that is switched on.
 */
#include "text/failure_window.h"

#include <cstdio>

#include "state/textbuf.h"
#include "text/textwindow.h"

namespace {

bool copyToStandardError = false;

}  // namespace

void CopyFailuresToStandardError(bool on) {
  copyToStandardError = on;
}

int16_t ShowFailureWindow(const char* title) {
  if (copyToStandardError) {
    // An empty buffer still reports its title.
    if (!textBuffer.head) std::fprintf(stderr, "atlas16: %s\n", title);
    char text[kTextLineWidth + 1];
    for (const TextLine* line = textBuffer.head; line; line = line->next) {
      std::fprintf(stderr, "atlas16: %s: %s\n", title, TextLineString(line, text));
    }
  }
  return ShowTextWindow(title, nullptr);
}
