#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/backend.h"

// A backend that notes, for each poll, whether the program was at work: a poll made while it
// is not may idle in a real window until the next event. Nothing ever arrives, unless the test
// gives a function to run in the polls that may idle. Set while it lives.
class IdlePolls : public Backend {
 public:
  explicit IdlePolls(std::function<void()> whenIdle = {}) : whenIdle_(std::move(whenIdle)) {
    SetBackend(this);
  }
  ~IdlePolls() override { SetBackend(nullptr); }

  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override {
    atWork.push_back(ProgramAtWork());
    if (!atWork.back() && whenIdle_) whenIdle_();
    return false;
  }
  uint32_t Ticks() override { return 0; }

  int Idle() const {
    int n = 0;
    for (bool busy : atWork) n += !busy;
    return n;
  }

  std::vector<bool> atWork;  // one for each poll

 private:
  std::function<void()> whenIdle_;
};
