#include "print/interrupt.h"

#include "platform/bios/keyboard.h"
#include "platform/bios/ticks.h"

namespace {

constexpr int16_t kRetry = 82;
constexpr int16_t kCancel = 65;

// The alert that asks whether to go on: Retry (82) or anything else.
int16_t AskRetry(const char*) {
  return kCancel;
}

// A backend poll idles when nothing arrives; asking it once a tick keeps a print fast while a
// key still stops it at once. Between polls the keys already taken count.
bool KeyPressed() {
  static uint32_t lastPoll = 0;
  uint32_t now = BiosTicks();
  if (now != lastPoll || KeyBufferCount() > 0) {
    lastPoll = now;
    return KeyWaiting();
  }
  return false;
}

}  // namespace

bool PrintInterrupted() {
  if (!KeyPressed()) return false;
  ReadKey();  // both codes of an extended key come in one word
  return AskRetry("Print Interrupted by Keyboard") != kRetry;
}

void InterruptCheck(int16_t* result) {
  // After a failed write the driver stops anyway; there is nothing left to ask.
  if (*result == 0 && PrintInterrupted()) *result = -1;
}

void ReadAwayKey() {
  if (KeyWaiting()) ReadKey();
}
