#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>

// Data kept about a file or directory stands while its time stamps stay the same, but only when
// it had not changed for longer than one step of the stamps' clock before it was read: a change
// made later then always gives it a newer time stamp.
inline int64_t HostNs(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The step of the stamps' clock. The file system does not tell it; stamps in whole seconds
// (ext4 with small inodes, FAT, many network file systems) may step by two seconds, as FAT's
// do. Finer stamps follow the kernel's clock tick, a few milliseconds.
inline int64_t StampStepNs(const timespec& modified, const timespec& changed) {
  bool wholeSeconds = modified.tv_nsec == 0 && changed.tv_nsec == 0;
  return wholeSeconds ? 2'000'000'000 : 100'000'000;
}

inline bool SettledAt(const timespec& modified, const timespec& changed, const timespec& now) {
  return HostNs(now) - std::max(HostNs(modified), HostNs(changed)) > StampStepNs(modified, changed);
}

inline bool SettledNow(const timespec& modified, const timespec& changed) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return SettledAt(modified, changed, now);
}
