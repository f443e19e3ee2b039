/*
 * Keeps the process-wide state shared through plain functions: the current backend, the shown map
 * name, the quit flag and the count of live AtWork objects.
 */
#include "platform/backend.h"

#include <cstring>
#include <string>

namespace {

// Used until a real backend is set (unit tests): no display, nothing ever arrives.
class NullBackend : public Backend {
 public:
  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override {
    // Time moves only here, so a loop waiting on Ticks must keep polling to end.
    ++ticks_;
    return false;
  }
  uint32_t Ticks() override { return ticks_; }

 private:
  uint32_t ticks_ = 0;
};

NullBackend nullBackend;
Backend* current = &nullBackend;
bool quitRequested = false;
std::string shownMapName;
// A count, not a flag, so that nested AtWork scopes end only with the outermost.
int atWork = 0;

}  // namespace

void SetBackend(Backend* backend) {
  current = backend ? backend : &nullBackend;
}
void SetWindowTitle(const char* mapName, size_t maxLength) {
  shownMapName = mapName ? std::string(mapName, strnlen(mapName, maxLength)) : "";
  current->ShowMapName(shownMapName.c_str());
}
const std::string& ShownMapName() {
  return shownMapName;
}
Backend* CurrentBackend() {
  return current;
}
AtWork::AtWork() {
  ++atWork;
}
AtWork::~AtWork() {
  --atWork;
}
bool ProgramAtWork() {
  return atWork > 0;
}
bool HostQuitRequested() {
  return quitRequested;
}
void RequestHostQuit() {
  quitRequested = true;
}
void ResetHostQuit() {
  quitRequested = false;
}
