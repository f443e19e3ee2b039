/*
 * Turns the 51 raw bytes of a directory entry into a ZooEntry, field by field at fixed offsets; it
 * judges nothing, so the tag check is left to ZooWalkNext.
 */
#include "archive/zoo_format.h"

#include <cstring>

ZooEntry ZooParseEntry(const uint8_t (&raw)[kZooEntrySize]) {
  ZooEntry e{};
  e.tag = ZooGet32(raw + kZooEntryTag);
  e.type = raw[kZooEntryType];
  e.method = raw[kZooEntryMethod];
  e.next = ZooGet32(raw + kZooEntryNext);
  e.offset = ZooGet32(raw + kZooEntryOffset);
  e.date = ZooGet16(raw + kZooEntryDate);
  e.time = ZooGet16(raw + kZooEntryTime);
  e.crc = ZooGet16(raw + kZooEntryCrc);
  e.orgSize = ZooGet32(raw + kZooEntryOrgSize);
  e.sizeNow = ZooGet32(raw + kZooEntrySizeNow);
  e.majorVer = static_cast<int8_t>(raw[kZooEntryMajor]);
  e.minorVer = static_cast<int8_t>(raw[kZooEntryMinor]);
  e.deleted = raw[kZooEntryDeleted];
  std::memcpy(e.name, raw + kZooEntryName, kZooNameSize);
  // A stored name can fill all 13 bytes without a NUL.
  e.name[kZooNameSize] = '\0';
  return e;
}
