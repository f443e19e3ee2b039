#pragma once

#include "platform/dos/file.h"

// Members extracted lately, kept with the stamp of their archive: while the archive is the same
// file, unchanged, the same member name gives the same bytes, and a map shown again need not be
// unpacked again.

// Puts the member kept for this archive and name into the extraction buffers, with its CRC;
// false when none is kept.
bool ReplayKeptMember(const DosFileStamp& archive, const char* member);
// Keeps the member now in the extraction buffers, when the archive is settled.
void KeepMember(const DosFileStamp& archive, const char* member);
void ForgetKeptMembers();
