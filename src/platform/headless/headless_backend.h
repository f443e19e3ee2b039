#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/input_script.h"

// No window: a virtual clock and scripted input. Each line of the script is taken when the program
// next polls and the input of the line before has been read; every poll that brings nothing new
// advances the clock by one tick, except while the program is at work (ProgramAtWork): those
// polls neither advance the clock nor count down a wait or the polls of input left unread. When
// the script is used up, the run ends as if the window had been closed.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(InputScript script = {});

  int StartDisplay(int width, int height) override;
  void StopDisplay() override {}
  bool Poll() override;
  uint32_t Ticks() override { return ticks_; }
  void PointerMoved(int x, int y) override;

  // A screenshot could not be written, or a streamed line not understood (already reported on
  // standard error).
  bool Failed() const { return failed_; }
  // Script lines held in memory.
  size_t LinesHeld() const { return script_.actions.size(); }

 private:
  bool Feed();
  bool PullStream();
  bool InputUnread();
  void FeedKeys();
  void Report();
  bool Take(const ScriptAction& action);

  InputScript script_;
  size_t next_ = 0;   // the next line to take
  int lastLine_ = 0;  // of the line taken last, for messages
  uint32_t ticks_ = 0;
  uint32_t waitLeft_ = 0;
  uint32_t stalled_ = 0;            // polls since the program last read anything it was given
  std::vector<uint16_t> keysLeft_;  // of a type line longer than the key buffer holds
  size_t keysFed_ = 0;
  bool mouseGivenUp_ = false;  // the reports queued when the script went on past them
  int width_ = 0;
  int height_ = 0;
  int x_ = 0;
  int y_ = 0;
  int buttons_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};
