#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/ega/planes.h"
#include "platform/kit/frame.h"
#include "platform/kit/kit.h"

// A memory bitmap whose planes sit between guard bytes, and whose rows carry pad bits past the
// width, so that a stray write anywhere outside its pixels shows.
class GuardedBitmap {
 public:
  static constexpr int kGuard = 64;
  static constexpr uint8_t kGuardByte = 0xA5;

  // `height` must be at least 1, as row 0 is set by hand, and `planes` at most kMaxPlanes.
  // InitBitmap has to complete the row tables before SetPixel uses them.
  GuardedBitmap(int width, int height, int planes) {
    bm_.planes = static_cast<uint8_t>(planes);
    bm_.width = static_cast<int16_t>(width);
    bm_.height = static_cast<int16_t>(height);
    bm_.bytesPerRow = static_cast<int16_t>((width + 7) / 8);
    size_t plane = static_cast<size_t>(bm_.bytesPerRow) * height;
    for (int p = 0; p < planes; ++p) {
      memory_[p].assign(plane + 2 * kGuard, kGuardByte);
      rows_[p].assign(height, nullptr);
      rows_[p][0] = memory_[p].data() + kGuard;
      bm_.rowTable[p] = rows_[p].data();
    }
    InitBitmap(&bm_, 0, 0, 0);
    // Clears pixel by pixel rather than by whole bytes, so the pad bits keep their part of the
    // guard byte for Intact to check.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) SetPixel(x, y, 0);
    }
  }

  // A copied bitmap would still point at the row tables of the object it came from.
  GuardedBitmap(const GuardedBitmap&) = delete;
  GuardedBitmap& operator=(const GuardedBitmap&) = delete;

  Bitmap* bitmap() { return &bm_; }

  // The leftmost pixel is the top bit of its byte: x = 10 is bit 5 of byte 1. Plane p supplies bit
  // p of the colour. Coordinates are not checked.
  int Pixel(int x, int y) const {
    int v = 0;
    for (int p = 0; p < bm_.planes; ++p)
      v |= ((bm_.rowTable[p][y][x >> 3] >> (7 - (x & 7))) & 1) << p;
    return v;
  }

  void SetPixel(int x, int y, int v) {
    for (int p = 0; p < bm_.planes; ++p) {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      uint8_t& b = bm_.rowTable[p][y][x >> 3];
      b = ((v >> p) & 1) ? (b | bit) : (b & ~bit);
    }
  }

  // Guard bytes and pad bits as they were made.
  bool Intact() const {
    // A width of 13 takes two bytes, which leaves 3 pad bits and a mask of 0x07. With a width that
    // is a multiple of 8 the mask is 0 and just the guard bytes count.
    int pad = bm_.bytesPerRow * 8 - bm_.width;
    uint8_t padMask = static_cast<uint8_t>((1 << pad) - 1);
    for (int p = 0; p < bm_.planes; ++p) {
      const std::vector<uint8_t>& m = memory_[p];
      for (int i = 0; i < kGuard; ++i) {
        if (m[i] != kGuardByte || m[m.size() - 1 - i] != kGuardByte) return false;
      }
      for (int y = 0; y < bm_.height; ++y) {
        if ((bm_.rowTable[p][y][bm_.bytesPerRow - 1] & padMask) != (kGuardByte & padMask)) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  // The bitmap points into rows_, and rows_ into memory_, so neither may be resized after the
  // constructor.
  Bitmap bm_;
  std::vector<uint8_t> memory_[kMaxPlanes];
  std::vector<uint8_t*> rows_[kMaxPlanes];
};

// The pixel a raster op makes of a destination and a source pixel: bits 0-1 replace, OR, XOR or
// AND; bit 2 inverts the source first.
inline int RasterOpResult(int op, int dst, int src) {
  if (op & 4) src = ~src & 0xF;
  switch (op & 3) {
    case 0:
      return src;
    case 1:
      return dst | src;
    case 2:
      return dst ^ src;
    default:
      return dst & src;
  }
}

// The colour index of a screen pixel.
inline int ScreenPixel(int x, int y) {
  const EgaGeometry& g = EgaMode();
  size_t at = static_cast<size_t>(y) * g.bytesPerRow + (x >> 3);
  int v = 0;
  for (int p = 0; p < g.planes; ++p) v |= ((EgaPlane(p)[at] >> (7 - (x & 7))) & 1) << p;
  return v;
}

inline void SetScreenPixel(int x, int y, int v) {
  // Changes one bit in each plane and leaves the other seven pixels of the byte alone.
  const EgaGeometry& g = EgaMode();
  size_t at = static_cast<size_t>(y) * g.bytesPerRow + (x >> 3);
  uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < g.planes; ++p) {
    uint8_t& b = EgaPlane(p)[at];
    b = ((v >> p) & 1) ? (b | bit) : (b & ~bit);
  }
}

// Every plane of the screen, for before-and-after comparisons.
inline std::vector<uint8_t> ScreenSnapshot() {
  // The planes follow one another, so plane p starts at p * EgaPlaneSize().
  std::vector<uint8_t> all;
  for (int p = 0; p < EgaMode().planes; ++p) {
    all.insert(all.end(), EgaPlane(p), EgaPlane(p) + EgaPlaneSize());
  }
  return all;
}

// Records what the kit asks of the outside.
class RecordingBackend : public Backend {
 public:
  int StartDisplay(int width, int height) override {
    startedW = width;
    startedH = height;
    return startResult;
  }
  void StopDisplay() override { ++stops; }
  bool Poll() override {
    ++polls;
    return false;
  }
  // Time stands still here; a loop that waits for the ticks to advance would not end.
  uint32_t Ticks() override { return 0; }
  void PointerMoved(int x, int y) override {
    movedX = x;
    movedY = y;
  }
  uint16_t PointerHardware() override { return 0x11; }

  // What StartDisplay returns; a test can set it to play a display that fails to start.
  int startResult = 0;
  int startedW = 0;
  int startedH = 0;
  int stops = 0;
  int polls = 0;
  // -1 means that no move has been reported.
  int movedX = -1;
  int movedY = -1;
};

// The default screen (640 x 350, 4 planes) and a fresh port over it.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test draws on a screen that
    // was not set up. The screen has to exist before the port over it.
    ASSERT_EQ(InitGrafix(-0x0230), kGrafixOk);
    InitPort(&port);
  }

  Port port;
};
