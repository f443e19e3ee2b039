#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>

// Data kept about a file or directory stands while its time stamps stay the same, but only when
// it had not changed for a while before it was read: a change made later then always gives it a
// newer time stamp, however coarse the file system's clock.
inline int64_t HostNs(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline bool SettledNow(const timespec& modified, const timespec& changed) {
  constexpr int64_t kSettledNs = 100'000'000;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return HostNs(now) - std::max(HostNs(modified), HostNs(changed)) > kSettledNs;
}
