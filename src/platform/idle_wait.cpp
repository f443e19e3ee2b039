#include "platform/idle_wait.h"

#include <algorithm>
#include <cmath>

#include "platform/bios/ticks.h"

int IdleWaitMs(const IdleFacts& facts) {
  if (facts.inputQueued || facts.frameStale || facts.atWork) return 0;
  using std::chrono::nanoseconds;
  int64_t now = nanoseconds(facts.sinceStart).count();
  // The tick count as BiosTicks has it, and the moment it next goes up.
  auto ticks = static_cast<int64_t>(std::chrono::duration<double>(facts.sinceStart).count() *
                                    kTicksPerSecond);
  auto due = static_cast<int64_t>(std::ceil((ticks + 1) * 1e9 / kTicksPerSecond));
  if (facts.noteEnds) due = std::min(due, nanoseconds(*facts.noteEnds).count());
  // Rounded up, so that the wait ends past the deadline rather than just before it.
  int64_t wait = (due - now + 999'999) / 1'000'000;
  return static_cast<int>(std::max<int64_t>(1, wait));
}
