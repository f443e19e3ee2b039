/*
 * Holds the replaceable alert functions for printing, initially the toolkit's own.
 */
#include "print/device_alerts.h"

PrintAlerts printAlerts = {ErrorChoice, ErrorOk};

void ResetPrintAlerts() {
  printAlerts = {ErrorChoice, ErrorOk};
}
