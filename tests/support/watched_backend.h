#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/mainloop.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"
#include "state/run.h"
#include "ui/current.h"

// The headless backend over an input script, letting the test look before each poll.
class WatchedBackend : public HeadlessBackend {
 public:
  WatchedBackend(InputScript script, std::function<void()> look)
      : HeadlessBackend(std::move(script)), look_(std::move(look)) {}
  bool Poll() override {
    if (look_) look_();
    return HeadlessBackend::Poll();
  }

 private:
  std::function<void()> look_;
};

// Runs f with input from the script (the run ends when it is used up), then puts the null
// backend back and lets the next run start.
inline void RunWithScript(const std::string& text, const std::function<void()>& f,
                          std::function<void()> look = {}) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, "script", &script, &error)) << error;
  WatchedBackend backend(std::move(script), std::move(look));
  SetBackend(&backend);
  f();
  SetBackend(nullptr);
  ResetHostQuit();
  runFlag = true;
}
