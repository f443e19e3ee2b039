#include "archive/zoo_dir.h"

#include <cstring>

#include "platform/dos/file.h"

namespace {

// Reads exactly n bytes at pos.
bool ReadAt(int handle, uint32_t pos, uint8_t* buf, int n) {
  if (pos > INT32_MAX || DosSeek(handle, static_cast<int32_t>(pos), kSeekSet) < 0) return false;
  return DosRead(handle, buf, static_cast<unsigned>(n)) == n;
}

}  // namespace

bool ZooWalkStart(ZooDirWalk& walk, int handle) {
  uint8_t header[kZooHeaderSize];
  int32_t size = DosSeek(handle, 0, kSeekEnd);
  if (size < 0 || !ReadAt(handle, 0, header, kZooHeaderSize)) return false;
  walk.handle = handle;
  walk.pos = ZooGet32(header + kZooHeaderStart);
  walk.blockPos = 0;
  walk.blockLen = 0;
  // Entries do not overlap, so a file of n bytes holds at most n / 51 of them.
  walk.stepsLeft = static_cast<uint32_t>(size) / kZooEntrySize;
  return true;
}

int ZooWalkNext(ZooDirWalk& walk, ZooEntry* entry) {
  if (walk.stepsLeft == 0) return kZooWalkBad;
  bool inBlock = walk.pos >= walk.blockPos && walk.pos - walk.blockPos <= walk.blockLen &&
                 walk.blockLen - (walk.pos - walk.blockPos) >= kZooEntrySize;
  if (!inBlock) {
    walk.blockLen = 0;
    if (walk.pos > INT32_MAX || DosSeek(walk.handle, static_cast<int32_t>(walk.pos), kSeekSet) < 0)
      return kZooWalkBad;
    int got = DosRead(walk.handle, walk.block, sizeof walk.block);
    if (got < kZooEntrySize) return kZooWalkBad;
    walk.blockPos = walk.pos;
    walk.blockLen = static_cast<uint32_t>(got);
  }
  --walk.stepsLeft;
  uint8_t raw[kZooEntrySize];
  std::memcpy(raw, walk.block + (walk.pos - walk.blockPos), kZooEntrySize);
  *entry = ZooParseEntry(raw);
  if (entry->tag != kZooTag) return kZooWalkBad;
  if (entry->next == 0) return kZooWalkEnd;
  walk.pos = entry->next;
  return kZooWalkEntry;
}
