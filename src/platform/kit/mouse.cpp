#include "platform/kit/mouse.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/kit/coord.h"

namespace {

struct Report {
  int16_t x;
  int16_t y;
  int16_t buttons;
  bool motionOnly;  // the buttons are those of the report before it
  int16_t wheel = 0;
};

constexpr Rect kNoLimit{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
// A device holds this many reports; while the program reads none (a prompt takes keys alone)
// the oldest give way.
constexpr size_t kMostReports = 32;

int device = 0;
std::deque<Report> queue;
int16_t lastButtons = 0;
int16_t readButtons = 0;
int readWheel = 0;
Rect limit = kNoLimit;
int16_t posX = 0;
int16_t posY = 0;
// Where the program last had the pointer: the last report it read, or where it moved it.
int16_t readX = 0;
int16_t readY = 0;

}  // namespace

uint16_t QueryMouse() {
  return CurrentBackend()->PointerHardware();
}

int InitMouse(int d) {
  device = d;
  queue.clear();
  readButtons = 0;
  return 0;
}

int16_t ReadMouse(int16_t* x, int16_t* y) {
  CurrentBackend()->Poll();
  readWheel = 0;
  if (device == 0 || queue.empty()) return -1;
  Report r = queue.front();
  queue.pop_front();
  posX = std::clamp(r.x, limit.left, limit.right);
  posY = std::clamp(r.y, limit.top, limit.bottom);
  *x = readX = posX;
  *y = readY = posY;
  readButtons = r.buttons;
  readWheel = r.wheel;
  return r.buttons;
}

int16_t MouseButtons() {
  return readButtons;
}

void LimitMouse(const Rect* r) {
  limit = *r;
}

void StopMouse() {
  device = 0;
  queue.clear();
  readButtons = 0;
}

int MouseDevice() {
  return device;
}

void PostMouseReport(int x, int y, int buttons) {
  if (device == 0) return;  // nothing listens, so nothing piles up
  Report r{ClampCoord(x), ClampCoord(y), static_cast<int16_t>(buttons & 7), false};
  r.motionOnly = r.buttons == lastButtons;
  lastButtons = r.buttons;
  posX = r.x;
  posY = r.y;
  // A burst of motion is read as one report at its end; a button change keeps its position.
  if (r.motionOnly && !queue.empty() && queue.back().motionOnly) {
    queue.back() = r;
  } else {
    if (queue.size() == kMostReports) queue.pop_front();
    queue.push_back(r);
  }
}

void PostMouseWheel(int notches) {
  if (device == 0 || notches == 0) return;
  Report r{posX, posY, lastButtons, false, static_cast<int16_t>(std::clamp(notches, -99, 99))};
  // Notches in a row add up, as motion does.
  if (!queue.empty() && queue.back().wheel != 0) {
    r.wheel = static_cast<int16_t>(std::clamp(queue.back().wheel + notches, -99, 99));
    queue.back() = r;
    return;
  }
  if (queue.size() == kMostReports) queue.pop_front();
  queue.push_back(r);
}

int MouseWheel() {
  return readWheel;
}

bool MouseReportPending() {
  return !queue.empty();
}

void SetMousePosition(int x, int y) {
  posX = ClampCoord(x);
  posY = ClampCoord(y);
  // The program moved the pointer: reports still queued were made before, and their positions
  // would take it back to where it was.
  if (posX != readX || posY != readY) {
    for (Report& r : queue) {
      r.x = posX;
      r.y = posY;
    }
  }
  readX = posX;
  readY = posY;
}

void MousePosition(int16_t* x, int16_t* y) {
  *x = posX;
  *y = posY;
}

void ResetMouse() {
  device = 0;
  queue.clear();
  lastButtons = 0;
  readButtons = 0;
  readWheel = 0;
  limit = kNoLimit;
  posX = 0;
  posY = 0;
  readX = 0;
  readY = 0;
}
