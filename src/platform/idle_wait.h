#pragma once

#include <chrono>
#include <optional>

// What an idle poll of a real display (a window, a browser page) knows when it decides how long
// to wait for the next event.
struct IdleFacts {
  bool inputQueued = false;  // the program has a key or pointer report it has not read yet
  bool frameStale = false;   // the screen changed since it was last shown
  bool atWork = false;       // the program only looks for input (ProgramAtWork)
  std::chrono::steady_clock::duration sinceStart{};  // the clock the BIOS ticks count from
  std::optional<std::chrono::steady_clock::duration> noteEnds;  // a title note's end, if one
};

// Milliseconds to wait for the next event: 0 when the program has something to do, else until
// the next deadline: the next BIOS tick (the only way time reaches the program) or a note's end.
int IdleWaitMs(const IdleFacts& facts);
