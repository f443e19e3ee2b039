#include "archive/zoo_dir.h"

#include <cstring>

#include "platform/dos/file.h"

bool ZooWalkStart(ZooDirWalk& walk, int handle) {
  // The header and the entries that follow it come in one read; a small archive is then read
  // whole, and its size is known without asking.
  if (DosSeek(handle, 0, kSeekSet) < 0) return false;
  int got = DosRead(handle, walk.block, sizeof walk.block);
  if (got < kZooHeaderSize) return false;
  int32_t size = got;
  if (got == static_cast<int>(sizeof walk.block) && (size = DosSeek(handle, 0, kSeekEnd)) < 0) {
    return false;
  }
  walk.handle = handle;
  walk.pos = ZooGet32(walk.block + kZooHeaderStart);
  walk.blockPos = 0;
  walk.blockLen = static_cast<uint32_t>(got);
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
