#include "platform/ega/sequencer.h"

#include "platform/ega/register_pair.h"

namespace {

// Map Mask: each bit set enables writing to that plane.
RegisterPair mapMask(kSequencerIndex, kSeqMapMask, 0x0F, 0x0F);

}  // namespace

uint8_t SequencerMapMask() {
  return mapMask.value();
}
void SequencerWrite(uint16_t port, uint8_t value) {
  mapMask.Write(port, value);
}
void SequencerReset() {
  mapMask.Reset();
}
