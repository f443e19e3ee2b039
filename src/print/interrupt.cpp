#include "print/interrupt.h"

#include <cstdint>

#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/ticks.h"
#include "ui/alert.h"

namespace {

// Polls that find nothing idle a little on a real backend: the backend is asked once a tick (and
// at least every kPollEvery checks, since a virtual clock only moves when asked), which keeps a
// print fast while a key still stops it at once.
constexpr int kPollEvery = 256;

struct PollState {
  uint32_t lastPoll = UINT32_MAX;  // a tick count no poll has had: the next check polls
  int sincePoll = 0;
};

PollState poll;

bool KeyPressed() {
  uint32_t now = BiosTicks();
  if (KeyBufferCount() > 0) return true;
  if (now == poll.lastPoll && ++poll.sincePoll < kPollEvery) return false;
  poll.lastPoll = now;
  poll.sincePoll = 0;
  AtWork atWork;
  return KeyWaiting();
}

}  // namespace

bool PrintInterrupted() {
  if (!KeyPressed()) return false;
  ReadKey();  // both codes of an extended key come in one word
  return ErrorChoice("Print Interrupted by Keyboard") != kAlertRetry;
}

void InterruptCheck(int16_t* result) {
  // After a failed write the driver stops anyway; there is nothing left to ask.
  if (*result == 0 && PrintInterrupted()) *result = -1;
}

void ResetInterruptCheck() {
  poll = {};
}

void ReadAwayKey() {
  AtWork atWork;  // a look, at the end of the print, that must not idle
  if (KeyWaiting()) ReadKey();
}
