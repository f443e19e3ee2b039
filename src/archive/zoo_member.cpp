/*
 * Seeks to a member's data and sends the unpacked bytes to the output, copying stored members in
 * blocks and handing LZW ones to LzdDecode; ZooExtract compares the CRC afterwards.
 */
#include "archive/zoo_member.h"

#include <algorithm>

#include "archive/lzd.h"
#include "archive/zoo.h"
#include "platform/dos/file.h"

namespace {

int16_t CopyStored(int handle, uint32_t size, MemberOutput& out) {
  static uint8_t copyBuf[1024];
  while (size > 0) {
    unsigned want = std::min<uint32_t>(size, sizeof copyBuf);
    int got = DosRead(handle, copyBuf, want);
    // A size of 2,500 is read as 1,024, 1,024 and 452; on a short read the earlier blocks have
    // already gone to out.
    if (got != static_cast<int>(want)) return kZooShortData;
    MemberPut(out, copyBuf, want);
    size -= want;
  }
  return kZooOk;
}

}  // namespace

int16_t ZooUnpack(int handle, const ZooEntry& entry, MemberOutput& out) {
  if (entry.method != kZooStored && entry.method != kZooLzw) return kZooBadMethod;
  if (entry.offset > INT32_MAX || DosSeek(handle, static_cast<int32_t>(entry.offset), kSeekSet) < 0)
    return kZooShortData;
  if (entry.method == kZooStored) return CopyStored(handle, entry.sizeNow, out);
  // The decoder's statuses are the extraction's: 1 no memory, 3 damaged stream.
  return LzdDecode(handle, out);
}
