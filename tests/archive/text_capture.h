#pragma once

#include <string>

// The messages in the text buffer since the last ClearCapturedText, a line feed after each line.
std::string CapturedText();
void ClearCapturedText();
