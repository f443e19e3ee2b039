/*
 * Collects a member's bytes in two fixed buffers, each write going on where the last one stopped,
 * until ExtractReset rewinds both.
 */
#include "archive/extract_buffers.h"

#include <algorithm>
#include <cstring>

#include "state/workbufs.h"

uint16_t extractCountC = 0;
uint16_t extractCountA = 0;

namespace {

// Advances data and n past what it took, so the second call in ExtractWrite sees only the
// remainder.
void Fill(uint8_t* buf, uint16_t& count, int size, const uint8_t*& data, size_t& n) {
  size_t take = std::min(n, static_cast<size_t>(size - count));
  if (take == 0) return;
  std::memcpy(buf + count, data, take);
  count = static_cast<uint16_t>(count + take);
  data += take;
  n -= take;
}

void ExtractWrite(void*, const uint8_t* data, size_t n) {
  Fill(workBufC, extractCountC, kWorkBufCSize, data, n);
  Fill(workBufA, extractCountA, kWorkBufASize, data, n);
}

}  // namespace

MemberOutput extractOutput = {ExtractWrite, nullptr, 0};

void ExtractReset() {
  extractCountC = 0;
  extractCountA = 0;
  extractOutput.crc = 0;
}
