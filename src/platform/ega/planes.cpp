/*
 * Keeps display memory as one byte array per plane, sized by EgaSetMode. EgaWrite and EgaRead go
 * through the plane registers, while EgaPlane hands out the bytes directly; code that writes
 * through that pointer calls EgaMarkDirty itself.
 */
#include "platform/ega/planes.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/ega/graphics_controller.h"
#include "platform/ega/sequencer.h"

namespace {

EgaGeometry mode;
std::vector<uint8_t> memory[4];
bool dirty = false;

}  // namespace

bool EgaSetMode(int width, int height, int planes) {
  // A row is rounded up to whole bytes: 321 pixels take 41.
  EgaGeometry next{width, height, std::clamp(planes, 0, 4), (width + 7) / 8};
  std::vector<uint8_t> fresh[4];
  try {
    for (int p = 0; p < next.planes; ++p) {
      fresh[p].assign(static_cast<size_t>(next.bytesPerRow) * height, 0);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  mode = next;
  // Swapping only after every allocation succeeded keeps the old mode intact on failure. Pointers
  // from EgaPlane do not outlive this.
  for (int p = 0; p < 4; ++p) memory[p].swap(fresh[p]);
  SequencerReset();
  GcReset();
  dirty = true;
  return true;
}

const EgaGeometry& EgaMode() {
  return mode;
}

uint8_t* EgaPlane(int plane) {
  if (plane < 0 || plane >= mode.planes) return nullptr;
  return memory[plane].data();
}

size_t EgaPlaneSize() {
  return static_cast<size_t>(mode.bytesPerRow) * mode.height;
}

bool EgaDirty() {
  return dirty;
}
void EgaMarkDirty() {
  dirty = true;
}
void EgaClearDirty() {
  dirty = false;
}

void EgaWrite(size_t offset, const uint8_t* src, size_t n) {
  size_t size = EgaPlaneSize();
  if (offset >= size) return;
  // The check above keeps this subtraction from wrapping.
  n = std::min(n, size - offset);
  uint8_t mask = SequencerMapMask();
  for (int p = 0; p < mode.planes; ++p) {
    if (mask & (1 << p)) std::copy_n(src, n, memory[p].data() + offset);
  }
  dirty = true;
}

void EgaRead(size_t offset, uint8_t* dst, size_t n) {
  size_t size = EgaPlaneSize();
  int plane = GcReadMapSelect() & 3;
  size_t have = offset < size ? std::min(n, size - offset) : 0;
  if (plane < mode.planes && have > 0) {
    std::copy_n(memory[plane].data() + offset, have, dst);
  } else {
    // A selected plane the mode lacks reads as zeros.
    have = 0;
  }
  std::fill(dst + have, dst + n, 0);
}
