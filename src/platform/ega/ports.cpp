/*
 * Routes port writes to the register block that owns the port; the plane helpers write the index
 * port first, because it decides where the data goes.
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

void SelectWritePlane(int plane) {
  OutPort(kSequencerIndex, kSeqMapMask);
  // Plane 2 gives mask 4.
  OutPort(kSequencerData, static_cast<uint8_t>(1 << plane));
}

void SelectReadPlane(int plane) {
  OutPort(kGcIndex, kGcReadMapSelect);
  OutPort(kGcData, static_cast<uint8_t>(plane));
}
