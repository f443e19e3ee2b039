#include "platform/ega/graphics_controller.h"

#include "platform/ega/register_pair.h"

namespace {

// Read Map Select: the plane whose bytes reads of display memory return.
RegisterPair readMapSelect(kGcIndex, kGcReadMapSelect, 3, 0);

}  // namespace

uint8_t GcReadMapSelect() {
  return readMapSelect.value();
}
void GcWrite(uint16_t port, uint8_t value) {
  readMapSelect.Write(port, value);
}
void GcReset() {
  readMapSelect.Reset();
}
