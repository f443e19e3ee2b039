// Stand-ins for the pointer, keyboard, cursor and frame services, so that the backends can be
// tested before those are linked in. Weak: the real definitions win wherever they are present.
// TODO: delete this file once the kit and the BIOS keyboard are in.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/ega/planes.h"
#include "platform/kit/cursor.h"
#include "platform/kit/frame.h"
#include "platform/kit/mouse.h"
#include "platform/kit/palette.h"

namespace {

struct MouseReport {
  int x, y, buttons;
};
std::deque<MouseReport> reports;
std::deque<uint16_t> keys;

}  // namespace

#define WEAK __attribute__((weak))

WEAK void PostMouseReport(int x, int y, int buttons) {
  reports.push_back({x, y, buttons});
}
WEAK bool MouseReportPending() {
  return !reports.empty();
}
WEAK int16_t ReadMouse(int16_t* x, int16_t* y) {
  if (reports.empty()) return -1;
  MouseReport r = reports.front();
  reports.pop_front();
  *x = static_cast<int16_t>(r.x);
  *y = static_cast<int16_t>(r.y);
  return static_cast<int16_t>(r.buttons);
}
WEAK int InitMouse(int) {
  return 0;
}
WEAK void LimitMouse(const Rect*) {}
WEAK void ResetMouse() {
  reports.clear();
}

WEAK void PushKey(uint16_t key) {
  if (keys.size() < kKeyBufferSize) keys.push_back(key);
}
WEAK int KeyBufferCount() {
  return static_cast<int>(keys.size());
}
WEAK uint16_t ReadKey() {
  if (keys.empty()) return 0;
  uint16_t key = keys.front();
  keys.pop_front();
  return key;
}
WEAK uint16_t KeyForChar(char c) {
  return static_cast<uint8_t>(c);
}
WEAK void ResetKeyboard() {
  keys.clear();
}

WEAK bool CursorVisible() {
  return false;
}
WEAK int16_t CursorX() {
  return 0;
}
WEAK int16_t CursorY() {
  return 0;
}
WEAK int16_t CurrentCursorStyle() {
  return kCursorArrow;
}
WEAK uint8_t PaletteEntry(int) {
  return 0;
}

WEAK void ComposeFrame(std::vector<uint32_t>* out, int* width, int* height, PointerLayer) {
  *width = EgaMode().width;
  *height = EgaMode().height;
  out->assign(static_cast<size_t>(*width) * *height, 0xFF000000);
}
