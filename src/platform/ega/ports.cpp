/*
 * Routes each port access by number to the sequencer or the graphics controller; index and data
 * ports go the same way, and the register block tells them apart.
 */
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

uint8_t InPort(uint16_t port) {
  if (port == kSequencerIndex || port == kSequencerData) return SequencerRead(port);
  if (port == kGcIndex || port == kGcData) return GcRead(port);
  return 0xFF;
}
