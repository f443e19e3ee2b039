#pragma once

#include <cstddef>
#include <cstdint>

// Zoo archive layout. All numbers are little-endian.
inline constexpr uint32_t kZooTag = 0xFDC4A7DC;

// Archive header: 20-byte text banner, tag, position of the first directory entry, its
// negation as a check, and the version that made the archive.
inline constexpr int kZooHeaderSize = 34;
inline constexpr int kZooHeaderTag = 20;
inline constexpr int kZooHeaderStart = 24;
inline constexpr int kZooHeaderMinus = 28;
inline constexpr int kZooHeaderMajor = 32;
inline constexpr int kZooHeaderMinor = 33;

// Directory entry: its fixed part. Entries form a chain; the one whose next position is 0
// ends it and describes no member.
inline constexpr int kZooEntrySize = 51;
inline constexpr int kZooEntryTag = 0;
inline constexpr int kZooEntryType = 4;
inline constexpr int kZooEntryMethod = 5;
inline constexpr int kZooEntryNext = 6;
inline constexpr int kZooEntryOffset = 10;
inline constexpr int kZooEntryDate = 14;
inline constexpr int kZooEntryTime = 16;
inline constexpr int kZooEntryCrc = 18;
inline constexpr int kZooEntryOrgSize = 20;
inline constexpr int kZooEntrySizeNow = 24;
inline constexpr int kZooEntryMajor = 28;
inline constexpr int kZooEntryMinor = 29;
inline constexpr int kZooEntryDeleted = 30;
inline constexpr int kZooEntryStructure = 31;
inline constexpr int kZooEntryComment = 32;
inline constexpr int kZooEntryCommentSize = 36;
inline constexpr int kZooEntryName = 38;
inline constexpr int kZooNameSize = 13;  // NUL-terminated 8.3 name

// Packing methods.
inline constexpr uint8_t kZooStored = 0;
inline constexpr uint8_t kZooLzw = 1;

struct ZooEntry {
  uint32_t tag;
  uint8_t type;
  uint8_t method;
  uint32_t next;
  uint32_t offset;  // position of the member's data
  uint16_t date;
  uint16_t time;
  uint16_t crc;      // CRC-16 of the unpacked bytes
  uint32_t orgSize;  // unpacked
  uint32_t sizeNow;  // packed
  int8_t majorVer;   // version needed to unpack
  int8_t minorVer;
  uint8_t deleted;
  char name[kZooNameSize + 1];  // always terminated
};

inline uint16_t ZooGet16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t ZooGet32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}
inline void ZooPut16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void ZooPut32(uint8_t* p, uint32_t v) {
  ZooPut16(p, static_cast<uint16_t>(v));
  ZooPut16(p + 2, static_cast<uint16_t>(v >> 16));
}

ZooEntry ZooParseEntry(const uint8_t (&raw)[kZooEntrySize]);
