#pragma once

#include <cstdint>

enum : int16_t {
  kZooOk = 0,
  kZooFailed = 1,     // CRC mismatch (the bytes are extracted all the same), or out of memory
  kZooUnusable = 2,   // the archive cannot be opened or its directory is damaged
  kZooShortData = 3,  // the member's data ended early or is damaged
  kZooBadMethod = 10,
  kZooNotFound = -1,  // no member name, or no such member
};

// Extracts the first member whose stored name matches `member` (wildcards '*' and '?') into
// the extraction buffers (extract_buffers.h) and checks its CRC. Messages go to the text
// buffer. A positive status means the archive is there but the member is not usable.
// known: the archive's stamp when the caller has just asked for its status; a member kept from
// it (kept_members.h) then comes without opening the archive.
struct DosFileStamp;
int16_t ZooExtract(const char* archivePath, const char* member,
                   const DosFileStamp* known = nullptr);
