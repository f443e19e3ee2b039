/*
 * Lets the archive tests read and clear messages through the text buffer.
 */
#include "text_capture.h"

#include "support/text_buffer.h"

std::string CapturedText() {
  return BufferText();
}

void ClearCapturedText() {
  TextReset();
}
