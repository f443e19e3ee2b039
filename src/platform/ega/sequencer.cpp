#include "platform/ega/sequencer.h"

namespace {

uint8_t index = 0;
uint8_t mapMask = 0x0F;

}  // namespace

uint8_t SequencerMapMask() {
  return mapMask;
}

void SequencerWrite(uint16_t port, uint8_t value) {
  if (port == kSequencerIndex) {
    index = value;
  } else if (port == kSequencerData && index == kSeqMapMask) {
    mapMask = value & 0x0F;  // Each bit set enables writing to that plane.
  }
}

uint8_t SequencerRead(uint16_t port) {
  if (port == kSequencerIndex) return index;
  return index == kSeqMapMask ? mapMask : 0;
}

void SequencerReset() {
  index = 0;
  mapMask = 0x0F;
}
