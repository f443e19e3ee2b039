#pragma once

#include <cstdint>

#include "ui/alert.h"

// The alerts in which printing asks about device and disk problems: the toolkit's ErrorChoice
// (kAlertRetry or another answer) and ErrorOk. Tests answer them instead.
struct PrintAlerts {
  int16_t (*choice)(const char* message);
  void (*ok)(const char* message);
};

extern PrintAlerts printAlerts;

void ResetPrintAlerts();
