#include "platform/ega/graphics_controller.h"

namespace {

uint8_t index = 0;
uint8_t readMapSelect = 0;

}  // namespace

uint8_t GcReadMapSelect() {
  return readMapSelect;
}

void GcWrite(uint16_t port, uint8_t value) {
  if (port == kGcIndex) {
    index = value;
  } else if (port == kGcData && index == kGcReadMapSelect) {
    readMapSelect = value & 3;  // Plane whose bytes reads of display memory return.
  }
}

uint8_t GcRead(uint16_t port) {
  if (port == kGcIndex) return index;
  return index == kGcReadMapSelect ? readMapSelect : 0;
}

void GcReset() {
  index = 0;
  readMapSelect = 0;
}
