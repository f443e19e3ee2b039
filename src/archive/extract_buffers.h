#pragma once

#include <cstdint>

#include "archive/member_output.h"

// A member extracted in memory: its bytes fill workBufC (primary), then workBufA (overflow);
// bytes beyond both are dropped. Valid until the next message or extraction.
extern uint16_t extractCountC;  // bytes in workBufC
extern uint16_t extractCountA;  // bytes in workBufA

// The output into the two buffers; its crc is the running CRC of the extraction.
extern MemberOutput extractOutput;

// Empties both buffers and sets the running CRC to 0.
void ExtractReset();
