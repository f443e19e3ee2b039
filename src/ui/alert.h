#pragma once

#include <cstdint>

enum : int16_t {
  kAlertRetry = 82,   // 'R'
  kAlertCancel = 65,  // 'A'
};

// A modal alert with the message and the buttons Retry and Cancel; the pointer starts on Retry,
// the keys R and A move it between them. Returns kAlertRetry or kAlertCancel, kAlertCancel when
// the run ends while it waits, or -1 when the alert cannot be built.
int16_t ErrorChoice(const char* message);
// The same with one Ok button (key O); returns when it is chosen, when the run ends, or at once
// when the alert cannot be built.
void ErrorOk(const char* message);
