#include "print/device_alerts.h"

#include "print/pending_dialogs.h"

PrintAlerts printAlerts = {ErrorChoice, ErrorOk};

void ResetPrintAlerts() {
  printAlerts = {ErrorChoice, ErrorOk};
}
