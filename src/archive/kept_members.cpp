/*
 * Copies extraction results out of the shared work buffers into a small list, and later writes
 * them back through extractOutput in place of a new unpacking.
 */
#include "archive/kept_members.h"

#include <string>
#include <vector>

#include "archive/extract_buffers.h"
#include "state/workbufs.h"

namespace {

struct Kept {
  DosFileStamp archive;
  std::string member;
  std::vector<uint8_t> bytes;  // those of workBufC, then those of workBufA
  uint16_t crc;
};

constexpr size_t kMaxKept = 8;
std::vector<Kept> kept;

}  // namespace

bool ReplayKeptMember(const DosFileStamp& archive, const char* member) {
  for (const Kept& k : kept) {
    if (!k.archive.SameFile(archive) || k.member != member) continue;
    ExtractReset();
    extractOutput.write(extractOutput.context, k.bytes.data(), k.bytes.size());
    // The direct write bypasses MemberPut, so the CRC is still 0 from the reset and must be
    // restored.
    extractOutput.crc = k.crc;
    return true;
  }
  return false;
}

void KeepMember(const DosFileStamp& archive, const char* member) {
  if (!archive.settled) return;
  // With eight kept, the next one empties the whole list and becomes its first.
  if (kept.size() >= kMaxKept) kept.clear();
  Kept k{archive, member, std::vector<uint8_t>(workBufC, workBufC + extractCountC),
         extractOutput.crc};
  k.bytes.insert(k.bytes.end(), workBufA, workBufA + extractCountA);
  kept.push_back(std::move(k));
}

void ForgetKeptMembers() {
  kept.clear();
}
