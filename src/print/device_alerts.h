#pragma once

#include <cstdint>

// The alerts in which printing asks about device and disk problems. They are the toolkit's
// ErrorChoice (82 'R' = Retry) and ErrorOk; tests answer them instead.
struct PrintAlerts {
  int16_t (*choice)(const char* message);
  void (*ok)(const char* message);
};

inline constexpr int16_t kRetry = 'R';

extern PrintAlerts printAlerts;

void ResetPrintAlerts();
