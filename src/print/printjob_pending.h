#pragma once

#include <cstdint>

// Stand-in for the print job, until it lands: prints nothing.
int16_t PendingPrintJob();
