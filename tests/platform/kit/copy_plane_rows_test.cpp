/*
 * Checks that CopyPlaneRows copies four-plane bitmaps from a given row down, between memory and
 * the display in either direction. Each test fills the source with a byte pattern computed from
 * plane and offset, copies, then computes the same pattern again for the expected bytes. The
 * display's planes and port registers are global state, so tests that use them set the mode and
 * contents first.
 */
#include "platform/kit/copy_plane_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ega/graphics_controller.h"
#include "platform/ega/planes.h"
#include "platform/ega/ports.h"
#include "platform/ega/sequencer.h"

namespace {

// A memory bitmap with its own planes and row tables.
struct MemoryBitmap {
  // Its row tables point into the vectors below, so a plain copy of this struct would still refer
  // to the original's memory.
  Bitmap bm;
  std::array<std::vector<uint8_t>, 4> planes;
  std::array<std::vector<uint8_t*>, 4> rows;

  MemoryBitmap(int bytesPerRow, int height) {
    bm.devKind = kDevMemory;
    bm.planes = 4;
    bm.width = static_cast<int16_t>(8 * bytesPerRow);
    bm.height = static_cast<int16_t>(height);
    bm.bytesPerRow = static_cast<int16_t>(bytesPerRow);
    for (int p = 0; p < 4; ++p) {
      planes[p].assign(static_cast<size_t>(bytesPerRow) * height, 0);
      // The table pointer is taken after this loop because push_back may move the vector's buffer.
      for (int r = 0; r < height; ++r) rows[p].push_back(planes[p].data() + r * bytesPerRow);
      bm.rowTable[p] = rows[p].data();
    }
  }
};

// One row down adds 80 * 7 + 1 = 561, which is 49 modulo 256. As 49 is odd, the same column
// differs between rows less than 256 apart, and also between a row and its mirror among 350 rows.
uint8_t Pattern(int plane, size_t offset) {
  return static_cast<uint8_t>(offset * 7 + plane * 64 + offset / 80);
}

void FillPattern(std::vector<uint8_t>* plane, int p) {
  for (size_t i = 0; i < plane->size(); ++i) (*plane)[i] = Pattern(p, i);
}

Bitmap Display() {
  Bitmap bm;
  bm.devKind = kDevDisplay;
  bm.planes = 4;
  bm.width = 640;
  bm.height = 350;
  bm.bytesPerRow = 80;
  return bm;
}

TEST(CopyPlaneRows, OntoTheDisplayFromAFirstRow) {
  EgaSetMode(640, 350, 4);
  for (int p = 0; p < 4; ++p) std::fill_n(EgaPlane(p), EgaPlaneSize(), 0xAB);
  MemoryBitmap src(80, 350);
  for (int p = 0; p < 4; ++p) FillPattern(&src.planes[p], p);
  // Selects plane 3 beforehand, so that the check at the end can tell whether the copy touched
  // this register.
  OutPort(kGcIndex, kGcReadMapSelect);
  OutPort(kGcData, 3);
  Bitmap screen = Display();

  CopyPlaneRows(&screen, &src.bm, 14);

  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const uint8_t* plane = EgaPlane(p);
    for (size_t i = 0; i < EgaPlaneSize(); ++i) {
      // The first 14 rows, 14 * 80 = 1120 bytes, must keep the fill value; source row 14 lands on
      // display row 14, not on row 0.
      ASSERT_EQ(plane[i], i < 14 * 80 ? 0xAB : Pattern(p, i)) << i;
    }
  }
  EXPECT_EQ(SequencerMapMask(), 1);
  EXPECT_EQ(GcReadMapSelect(), 3);  // the source was memory
}

TEST(CopyPlaneRows, FromTheDisplayThroughReadMapSelect) {
  EgaSetMode(640, 350, 4);
  for (int p = 0; p < 4; ++p) {
    for (size_t i = 0; i < EgaPlaneSize(); ++i) EgaPlane(p)[i] = Pattern(p, i);
  }
  MemoryBitmap dst(80, 350);
  Bitmap screen = Display();

  CopyPlaneRows(&dst.bm, &screen, 0);

  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    for (size_t i = 0; i < dst.planes[p].size(); ++i) ASSERT_EQ(dst.planes[p][i], Pattern(p, i));
  }
  EXPECT_EQ(GcReadMapSelect(), 1);
}

TEST(CopyPlaneRows, BetweenMemoryBitmapsOfOtherSizes) {
  // Only the rows and bytes both have are copied; nothing is written past the smaller one.
  MemoryBitmap src(80, 350);
  for (int p = 0; p < 4; ++p) FillPattern(&src.planes[p], p);
  MemoryBitmap dst(40, 200);

  CopyPlaneRows(&dst.bm, &src.bm, 100);

  for (int p = 0; p < 4; ++p) {
    for (int r = 0; r < 200; ++r) {
      for (int b = 0; b < 40; ++b) {
        // Each side steps by its own row length: row 100, byte 0 is offset 8000 in the source and
        // 4000 in the destination.
        uint8_t want = r < 100 ? 0 : Pattern(p, static_cast<size_t>(r) * 80 + b);
        ASSERT_EQ(dst.planes[p][r * 40 + b], want) << p << " " << r << " " << b;
      }
    }
  }
}

// Rows are found through the row tables, wherever they lie: here in reverse order, at the
// source onto the display and at the destination from memory.
TEST(CopyPlaneRows, FollowsTheRowTables) {
  EgaSetMode(640, 350, 4);
  MemoryBitmap reversed(80, 350);
  for (int p = 0; p < 4; ++p) {
    FillPattern(&reversed.planes[p], p);
    // Swaps the pointers inside the vector's buffer, so the bitmap's table pointer stays valid;
    // row 0 now leads to the last 80 bytes of the plane.
    std::reverse(reversed.rows[p].begin(), reversed.rows[p].end());
  }
  Bitmap screen = Display();
  CopyPlaneRows(&screen, &reversed.bm, 0);
  MemoryBitmap straight(80, 350);
  for (int p = 0; p < 4; ++p) FillPattern(&straight.planes[p], p);
  MemoryBitmap dst(80, 350);
  for (int p = 0; p < 4; ++p) std::reverse(dst.rows[p].begin(), dst.rows[p].end());
  CopyPlaneRows(&dst.bm, &straight.bm, 0);

  for (int p = 0; p < 4; ++p) {
    for (int r = 0; r < 350; ++r) {
      for (int b = 0; b < 80; ++b) {
        size_t mirrored = static_cast<size_t>(349 - r) * 80 + b;
        ASSERT_EQ(EgaPlane(p)[r * 80 + b], Pattern(p, mirrored)) << p << " " << r;
        ASSERT_EQ(dst.planes[p][r * 80 + b], Pattern(p, mirrored)) << p << " " << r;
      }
    }
  }
}

}  // namespace
