/*
 * Runs IdleWaitMs over a table of program states and compares the wait it returns: zero when there
 * is something to do, otherwise the whole milliseconds to the next tick or note end, whichever is
 * nearer.
 */
#include "platform/idle_wait.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

// Ticks come every 1000 / 18.2 = 54.945 ms: tick 1 at 54.945 ms, tick 2 at 109.89 ms.
TEST(IdleWait, EndsAtTheNextDeadlineAndNotAtAllWithWorkToDo) {
  struct Case {
    const char* name;
    IdleFacts facts;
    int expected;
  };
  // Waits round up: at 60 ms the next tick is 109.89 - 60 = 49.89 ms off, which gives 50. A note
  // end already past gives 1, not 0.
  const Case cases[] = {
      {"input queued", {true, false, false, milliseconds(10), {}}, 0},
      {"frame to show", {false, true, false, milliseconds(10), {}}, 0},
      {"at work", {false, false, true, milliseconds(10), {}}, 0},
      {"idle at start: the first tick", {false, false, false, milliseconds(0), {}}, 55},
      {"idle: the tick after", {false, false, false, milliseconds(60), {}}, 50},
      {"a tick just gone: the whole next one", {false, false, false, milliseconds(55), {}}, 55},
      {"a tick just ahead: past it",
       {false, false, false, std::chrono::microseconds(54900), {}},
       1},
      {"a note ending first", {false, false, false, milliseconds(60), milliseconds(70)}, 10},
      {"a note ending after the tick",
       {false, false, false, milliseconds(60), milliseconds(500)},
       50},
      {"a note already over", {false, false, false, milliseconds(60), milliseconds(20)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IdleWaitMs(c.facts), c.expected);
  }
}

}  // namespace
