#pragma once

#include <cstdint>

#include "archive/member_output.h"
#include "archive/zoo_format.h"

// Unpacks one member of an open archive into out, which the caller has prepared (its CRC
// set to 0). Returns the status of ZooExtract for the step: 0, 1 (no memory for the LZW
// dictionary), 3 (data ended early or damaged) or 10 (unknown packing method).
int16_t ZooUnpack(int handle, const ZooEntry& entry, MemberOutput& out);
