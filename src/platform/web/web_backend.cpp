#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/bios/ticks.h"
#include "platform/dos/stream.h"
#include "platform/ega/planes.h"
#include "platform/idle_wait.h"
#include "platform/kit/cursor.h"
#include "platform/kit/frame.h"
#include "platform/kit/mouse.h"
#include "platform/web/web_keys.h"
#include "platform/window_state.h"
#include "platform/xdg.h"

// The page's side: Module.atlasPage in page.js.
EM_JS(void, PageShowScreen, (const uint8_t* rgba, int width, int height), {
  Module.atlasPage.showScreen(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, PageShowPointer, (const uint32_t* pixels, int side, int x, int y, int hotX, int hotY), {
  const px = pixels ? HEAPU32.subarray(pixels >> 2, (pixels >> 2) + side * side) : null;
  Module.atlasPage.showPointer(px, side, x, y, hotX, hotY);
});
EM_JS(void, PageSetTitle, (const char* name), { Module.atlasPage.setTitle(UTF8ToString(name)); });
EM_JS(void, PageOffer, (const char* path), { Module.atlasPage.offerFile(UTF8ToString(path)); });
EM_JS(void, PageKeep, (), { Module.atlasPage.keepStorage(); });
EM_JS(void, PageWantFullscreen, (), { Module.atlasPage.wantFullscreen(); });
// Copies the next queued event into out (type, a, b, c) and its key name into name; 0 when none.
EM_JS(int, PageNextEvent, (int* out, char* name, int nameSize), {
  const e = Module.atlasPage.nextEvent();
  if (!e) return 0;
  HEAP32.set([ e.type, e.a | 0, e.b | 0, e.c | 0 ], out >> 2);
  stringToUTF8(e.key || "", name, nameSize);
  return 1;
});
// Waits up to ms milliseconds, or until the page queues an event; 0 only gives the browser a turn.
EM_ASYNC_JS(void, PageWait, (int ms), { await Module.atlasPage.wait(ms); });

namespace {

enum EventType { kEventKey = 1, kEventPointer = 2, kEventWheel = 3, kEventFullscreen = 4 };

// How long a poll made at work may keep the browser from drawing and taking input.
constexpr double kAtWorkTurnMs = 25;

bool InConfigFolder(const std::string& path) {
  std::string config = XdgConfigHome();
  return !config.empty() && path.compare(0, config.size() + 1, config + "/") == 0;
}

// A file the program finished: settings stay in the browser's storage, anything else (a print
// to Disk) is offered as a download under its own name.
void HandOver(const char* hostPath) {
  if (InConfigFolder(hostPath)) {
    PageKeep();
  } else {
    PageOffer(hostPath);
  }
}

class WebBackend : public Backend {
 public:
  WebBackend() : start_(emscripten_get_now()), lastTurn_(start_) { SetReplacedFileHook(HandOver); }
  ~WebBackend() override { SetReplacedFileHook(nullptr); }

  int StartDisplay(int width, int height) override;
  void StopDisplay() override { display_ = false; }
  bool Poll() override;
  uint32_t Ticks() override {
    return static_cast<uint32_t>((emscripten_get_now() - start_) / 1000 * kTicksPerSecond);
  }
  void PointerMoved(int x, int y) override {
    reportedX_ = x;
    reportedY_ = y;
  }
  void ShowMapName(const char* name) override { PageSetTitle(name); }

 private:
  bool Take();
  bool HandleKey(const char* name);
  bool HandlePointer(int x, int y, int buttons);
  void SaveWindow(bool fullscreen);
  bool FrameStale() const { return !shown_ || EgaDirty() || !(CurrentOverlay() == overlay_); }
  int IdleWait() const;
  void Present();

  double start_;
  double lastTurn_;
  bool shown_ = false;
  bool display_ = false;
  bool tookInput_ = false;
  int width_ = 0, height_ = 0;
  Overlay overlay_;
  std::vector<uint32_t> frame_;
  std::vector<uint8_t> rgba_;
  int reportedX_ = -1, reportedY_ = -1, reportedButtons_ = 0;
};

int WebBackend::StartDisplay(int width, int height) {
  width_ = width;
  height_ = height;
  display_ = true;
  shown_ = false;
  std::string warning;
  std::optional<WindowState> saved = LoadWindowState(WindowStatePath(), &warning);
  if (!warning.empty()) fprintf(stderr, "%s\n", warning.c_str());
  // A page may go to full screen only on a user's gesture: the page does at the first one.
  if (saved && saved->fullscreen) PageWantFullscreen();
  return 0;
}

bool WebBackend::Poll() {
  bool fresh = Take();
  double now = emscripten_get_now();
  if (!fresh) {
    int wait = IdleWait();
    if (wait > 0 || now - lastTurn_ >= kAtWorkTurnMs) {
      if (display_ && FrameStale()) Present();
      PageWait(wait);
      lastTurn_ = emscripten_get_now();
      fresh = Take();
    }
  }
  tookInput_ = fresh;
  if (display_ && FrameStale()) Present();
  return fresh;
}

// As a window's: no wait while the program has something to do, else until the next tick.
int WebBackend::IdleWait() const {
  IdleFacts facts;
  facts.inputQueued = tookInput_ && (MouseReportPending() || KeyBufferCount() > 0);
  facts.frameStale = display_ && FrameStale();
  facts.atWork = ProgramAtWork();
  facts.sinceStart = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double, std::milli>(emscripten_get_now() - start_));
  return IdleWaitMs(facts);
}

// Takes every queued event; true when one gave the program something.
bool WebBackend::Take() {
  bool fresh = false;
  int e[4];
  char name[32];
  while (PageNextEvent(e, name, sizeof name)) {
    switch (e[0]) {
      case kEventKey:
        fresh |= HandleKey(name);
        break;
      case kEventPointer:
        fresh |= HandlePointer(e[1], e[2], e[3]);
        break;
      case kEventWheel:
        if (e[1] != 0) {
          PostMouseWheel(e[1]);
          fresh = true;
        }
        break;
      case kEventFullscreen:
        SaveWindow(e[1] != 0);
        shown_ = false;
        break;
    }
  }
  return fresh;
}

bool WebBackend::HandleKey(const char* name) {
  uint16_t bios = BiosKeyOfDomKey(name);
  if (!bios) return false;
  PushKey(bios);
  return true;
}

// Reports the pointer when its screen pixel or the buttons changed.
bool WebBackend::HandlePointer(int x, int y, int buttons) {
  if (width_ > 0) {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  if (x == reportedX_ && y == reportedY_ && buttons == reportedButtons_) return false;
  reportedX_ = x;
  reportedY_ = y;
  reportedButtons_ = buttons;
  PostMouseReport(x, y, buttons);
  return true;
}

// The page's size follows the browser's window; only the full-screen state is the user's.
void WebBackend::SaveWindow(bool fullscreen) {
  std::string path = WindowStatePath();
  if (path.empty()) return;
  WindowState state;
  state.width = width_;
  state.height = width_ * 3 / 4;
  state.fullscreen = fullscreen;
  std::string error;
  if (SaveWindowState(path, state, &error)) {
    PageKeep();
  } else {
    fprintf(stderr, "%s\n", error.c_str());
  }
}

void WebBackend::Present() {
  int w = 0, h = 0;
  ComposeFrame(&frame_, &w, &h);
  overlay_ = CurrentOverlay();
  shown_ = true;
  EgaClearDirty();
  if (w <= 0 || h <= 0) return;
  rgba_.resize(frame_.size() * 4);
  for (size_t i = 0; i < frame_.size(); ++i) {
    uint32_t p = frame_[i];
    rgba_[i * 4] = static_cast<uint8_t>(p >> 16);
    rgba_[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba_[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba_[i * 4 + 3] = 0xFF;
  }
  PageShowScreen(rgba_.data(), w, h);
  PointerImage pointer;
  if (ComposePointer(&pointer)) {
    PageShowPointer(pointer.pixels, kPointerSide, CursorX(), CursorY(), pointer.hotX, pointer.hotY);
  } else {
    PageShowPointer(nullptr, kPointerSide, 0, 0, 0, 0);
  }
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() {
  return std::make_unique<WebBackend>();
}
