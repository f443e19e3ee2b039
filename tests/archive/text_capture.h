#pragma once

#include <string>

// Everything written with TextPutString since the last ClearCapturedText. This test program
// links its own TextPutString in place of the text buffer's (text_capture.cpp).
const std::string& CapturedText();
void ClearCapturedText();
