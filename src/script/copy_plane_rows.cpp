/*
 * Copies rows plane by plane, from firstRow down to the shorter bitmap's height, where either side
 * may be the EGA display or a bitmap in memory. Display planes share the same offsets, so the
 * ports must select a plane before each EgaRead or EgaWrite.
 */
#include "script/copy_plane_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ega/graphics_controller.h"
#include "platform/ega/planes.h"
#include "platform/ega/ports.h"
#include "platform/ega/sequencer.h"

namespace {

bool OnDisplay(const Bitmap* bm) {
  return bm->devKind == kDevDisplay;
}

size_t RowOffset(const Bitmap* bm, int row) {
  return static_cast<size_t>(row) * bm->bytesPerRow;
}

void SelectWritePlane(int plane) {
  OutPort(kSequencerIndex, kSeqMapMask);
  // The mask has one bit per plane, so plane 2 is written as 4; the read select takes the plain
  // number.
  OutPort(kSequencerData, static_cast<uint8_t>(1 << plane));
}

void SelectReadPlane(int plane) {
  OutPort(kGcIndex, kGcReadMapSelect);
  OutPort(kGcData, static_cast<uint8_t>(plane));
}

}  // namespace

void CopyPlaneRows(Bitmap* dst, const Bitmap* src, int firstRow) {
  int rows = std::min(src->height, dst->height);
  size_t n = static_cast<size_t>(std::max(0, std::min<int>(src->bytesPerRow, dst->bytesPerRow)));
  std::vector<uint8_t> row(OnDisplay(src) ? n : 0);
  for (int r = std::max(firstRow, 0); r < rows; ++r) {
    for (int p = 0; p < kMaxPlanes; ++p) {
      if (!OnDisplay(dst) && !dst->rowTable[p]) continue;
      if (OnDisplay(dst)) SelectWritePlane(p);
      const uint8_t* from;
      if (OnDisplay(src)) {
        SelectReadPlane(p);
        EgaRead(RowOffset(src, r), row.data(), n);
        from = row.data();
      } else if (src->rowTable[p]) {
        from = src->rowTable[p][r];
      } else {
        // A plane the source lacks leaves the destination's row as it was.
        continue;
      }
      if (OnDisplay(dst)) {
        EgaWrite(RowOffset(dst, r), from, n);
      } else {
        std::memmove(dst->rowTable[p][r], from, n);
      }
    }
  }
  // The loop leaves the last plane selected; later drawing gets fixed selections instead.
  if (OnDisplay(dst)) SelectWritePlane(0);
  if (OnDisplay(src)) SelectReadPlane(1);
}
