#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/kit/mouse.h"
#include "platform/png_screenshot.h"

namespace {

// A BIOS ring of 16 words holds 15 keys; a longer type line goes in as the program reads.
constexpr int kKeysAtOnce = kKeyBufferSize - 1;

// Input the program never reads (a click while it waits for a key) would hold the script forever;
// after a virtual minute the script goes on.
constexpr uint32_t kStallPolls = 1092;

// How long a poll waits for the next line of a streamed script.
constexpr int kStreamWaitMs = 10;

}  // namespace

HeadlessBackend::HeadlessBackend(InputScript script) : script_(std::move(script)) {}

int HeadlessBackend::StartDisplay(int width, int height) {
  width_ = width;
  height_ = height;
  return 0;
}

bool HeadlessBackend::Poll() {
  if (Feed()) return true;
  // A poll made at work only looks for input: it does not idle, so no time passes in it.
  if (!ProgramAtWork()) ++ticks_;
  return false;
}

void HeadlessBackend::PointerMoved(int x, int y) {
  x_ = x;
  y_ = y;
}

// Gives the program the next line's input when it has read the last; true when something new
// went in.
bool HeadlessBackend::Feed() {
  if (InputUnread()) {
    if (keysFed_ < keysLeft_.size() && KeyBufferCount() < kKeysAtOnce) {
      FeedKeys();
      stalled_ = 0;
      return true;
    }
    if (ProgramAtWork() || ++stalled_ < kStallPolls) return false;
    fprintf(stderr, "atlas16: %s:%d: input not read by the program; going on\n",
            script_.name.c_str(), lastLine_);
    keysLeft_.clear();
    keysFed_ = 0;
    mouseGivenUp_ = MouseReportPending();
  }
  stalled_ = 0;
  while (waitLeft_ == 0 && (next_ < script_.actions.size() || PullStream())) {
    const ScriptAction& action = script_.actions[next_++];
    lastLine_ = action.line;
    if (Take(action)) return true;
  }
  if (waitLeft_ > 0) {
    if (!ProgramAtWork()) --waitLeft_;
    return false;
  }
  if (ended_ || script_.stream) return false;
  ended_ = true;
  RequestHostQuit();
  return true;
}

// More lines from a streamed script; while none have arrived the poll idles a little. Every
// line held has been taken by now: they go, so that a long-running stream keeps only what is
// still to come.
bool HeadlessBackend::PullStream() {
  if (!script_.stream) return false;
  script_.actions.clear();
  next_ = 0;
  std::string error;
  switch (script_.stream->Read(ProgramAtWork() ? 0 : kStreamWaitMs, &script_.actions, &error)) {
    case ScriptStream::Pull::Lines:
      return true;
    case ScriptStream::Pull::Nothing:
      return false;
    case ScriptStream::Pull::Error:
      fprintf(stderr, "atlas16: %s\n", error.c_str());
      failed_ = true;
      break;
    case ScriptStream::Pull::End:
      break;
  }
  script_.stream.reset();
  return false;
}

// Reports given up on stay queued for the program, but hold no later line.
bool HeadlessBackend::InputUnread() {
  mouseGivenUp_ = mouseGivenUp_ && MouseReportPending();
  return (MouseReportPending() && !mouseGivenUp_) || KeyBufferCount() > 0 ||
         keysFed_ < keysLeft_.size();
}

void HeadlessBackend::FeedKeys() {
  while (keysFed_ < keysLeft_.size() && KeyBufferCount() < kKeysAtOnce) {
    PushKey(keysLeft_[keysFed_++]);
  }
}

void HeadlessBackend::Report() {
  PostMouseReport(x_, y_, buttons_);
  mouseGivenUp_ = false;
}

// Carries out one line; true when it gave the program input.
bool HeadlessBackend::Take(const ScriptAction& action) {
  switch (action.kind) {
    case ActionKind::Move:
    case ActionKind::Click:
      // A device reports positions on the screen only.
      x_ = width_ > 0 ? std::clamp(action.x, 0, width_ - 1) : action.x;
      y_ = height_ > 0 ? std::clamp(action.y, 0, height_ - 1) : action.y;
      Report();
      if (action.kind == ActionKind::Click) {
        buttons_ |= 1;
        Report();
        buttons_ &= ~1;
        Report();
      }
      return true;
    case ActionKind::Press:
      buttons_ |= action.button;
      Report();
      return true;
    case ActionKind::Release:
      buttons_ &= ~action.button;
      Report();
      return true;
    case ActionKind::Wheel:
      PostMouseWheel(action.notches);
      mouseGivenUp_ = false;
      return true;
    case ActionKind::Keys:
      keysLeft_ = action.keys;
      keysFed_ = 0;
      FeedKeys();
      return true;
    case ActionKind::Wait:
      waitLeft_ = action.ticks;
      return false;
    case ActionKind::Screenshot: {
      std::string error;
      if (!WriteScreenshot(action.file, &error)) {
        fprintf(stderr, "atlas16: %s:%d: %s\n", script_.name.c_str(), action.line, error.c_str());
        failed_ = true;
      }
      return false;
    }
  }
  return false;
}
