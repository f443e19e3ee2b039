#include "platform/ega/ports.h"

#include "platform/ega/graphics_controller.h"
#include "platform/ega/sequencer.h"

void OutPort(uint16_t port, uint8_t value) {
  if (port == kSequencerIndex || port == kSequencerData) {
    SequencerWrite(port, value);
  } else if (port == kGcIndex || port == kGcData) {
    GcWrite(port, value);
  }
}
