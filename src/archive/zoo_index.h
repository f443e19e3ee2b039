#pragma once

#include <cstdint>

#include "archive/zoo_format.h"
#include "platform/dos/file.h"

// The directory of a settled archive (settled.h), read once for its stamp: a member is then
// found by name without walking the chain again. A directory whose walk broke off is indexed
// up to the break and remembers it, so that a look-up ends as the walk would.

// Whether the entry can be unpacked by this reader; when not, says so and clears *quiet.
bool ZooEntryUsable(const ZooEntry& entry, bool* quiet);

// Finds the first entry matching `member` that ZooEntryUsable accepts, in directory order,
// through the index of the open archive with this stamp (made when missing). Returns kZooOk
// with the entry, kZooNotFound, or kZooUnusable for a damaged directory (reported).
int16_t ZooIndexedEntry(int handle, const DosFileStamp& archive, const char* member,
                        ZooEntry* entry, bool* quiet);
void ForgetZooIndexes();
