#include "print/tiff.h"

#include <cstring>

#include "print/grey_map.h"
#include "print/interrupt.h"
#include "print/screen_capture.h"
#include "print/write_full.h"

namespace {

constexpr int kHeaderSize = 386;
constexpr int kEntries = 27;
constexpr int kStripOffset = kHeaderSize;
constexpr uint32_t kXResolutionAt = 338;
constexpr uint32_t kYResolutionAt = 346;
constexpr uint32_t kGrayCurveAt = 354;

enum : uint16_t { kByte = 1, kShort = 3, kLong = 4, kRational = 5 };

struct Entry {
  uint16_t tag;
  uint16_t type;
  uint32_t count;
  uint32_t value;
};

// Optical densities of the 16 grey samples, in thousandths.
constexpr uint16_t kGrayResponse[16] = {1398, 1069, 884, 754, 655, 574, 506, 447,
                                        395,  349,  307, 269, 234, 201, 171, 143};

class LittleEndian {
 public:
  explicit LittleEndian(uint8_t* p) : p_(p) {}
  void U16(uint32_t v) {
    *p_++ = static_cast<uint8_t>(v);
    *p_++ = static_cast<uint8_t>(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }

 private:
  uint8_t* p_;
};

void BuildHeader(uint8_t* h, uint16_t width, uint16_t length) {
  const Entry entries[kEntries] = {
      {255, kShort, 1, 1},  // SubfileType
      {256, kShort, 1, width},
      {257, kShort, 1, length},
      {258, kShort, 1, 4},  // BitsPerSample
      {259, kShort, 1, 1},  // no compression
      {262, kShort, 1, 1},  // 0 is black
      {266, kShort, 1, 1},  // FillOrder
      {273, kLong, 1, kStripOffset},
      {274, kShort, 1, 1},   // Orientation
      {277, kShort, 1, 1},   // SamplesPerPixel
      {278, kLong, 1, 565},  // RowsPerStrip: more than any height, so one strip
      {279, kLong, 1, static_cast<uint32_t>(length) * width / 2},
      {280, kShort, 1, 0},   // MinSampleValue
      {281, kShort, 1, 15},  // MaxSampleValue
      {282, kRational, 1, kXResolutionAt},
      {283, kRational, 1, kYResolutionAt},
      {284, kShort, 1, 1},  // PlanarConfiguration
      {290, kShort, 1, 3},  // GrayResponseUnit: thousandths
      {291, kShort, 16, kGrayCurveAt},
      {32840, kShort, 1, 2},
      {32841, kShort, 1, 1},
      {32842, kShort, 1, 2},
      {32843, kShort, 1, 1},
      {32844, kLong, 1, 0},
      {32845, kLong, 1, 0},
      // One byte, not none: readers refuse a file with an empty entry.
      {32846, kByte, 1, 0},
      {32847, kShort, 1, 4},
  };
  std::memset(h, 0, kHeaderSize);
  LittleEndian w(h);
  w.U16('I' | 'I' << 8);
  w.U16(42);
  w.U32(8);  // the directory follows
  w.U16(kEntries);
  for (const Entry& e : entries) {
    w.U16(e.tag);
    w.U16(e.type);
    w.U32(e.count);
    w.U32(e.value);  // a SHORT sits in the first two bytes, the rest are 0
  }
  w.U32(0);  // no further directory
  w.U32(128);
  w.U32(1);
  w.U32(128);
  w.U32(1);
  for (uint16_t v : kGrayResponse) w.U16(v);
}

// Level 0 (white) is the brightest sample.
uint8_t Sample(uint8_t level) {
  return static_cast<uint8_t>(level < 15 ? 15 - level : 0);
}

// The header and rows of a picture whose row i's grey levels rows(i, buffer) returns.
template <typename Rows>
int16_t WriteTiffRows(void* context, OutputFn out, uint16_t rowCount, Rows rows) {
  uint8_t header[kHeaderSize];
  BuildHeader(header, kCaptureWidth, rowCount);
  int16_t result = 0;
  if (!WriteFull(out, context, header, kHeaderSize)) result = 1;
  uint8_t buffer[kCaptureWidth];
  uint8_t row[kCaptureWidth / 2];
  for (uint16_t y = 0; y < rowCount && result == 0; ++y) {
    const uint8_t* levels = rows(y, buffer);
    // The left pixel takes the high nibble.
    for (int i = 0; i < kCaptureWidth / 2; ++i) {
      row[i] = static_cast<uint8_t>(Sample(levels[2 * i]) << 4 | Sample(levels[2 * i + 1]));
    }
    if (!WriteFull(out, context, row, sizeof row)) result = 1;
    InterruptCheck(&result);
  }
  ReadAwayKey();
  return result;
}

}  // namespace

int16_t WriteTiff(void* context, OutputFn out) {
  int16_t first = FirstCaptureRow();
  // The sizes of the rows written, which are those of the screen below the menu bar on the
  // 640 x 350 screen and stay right on a larger one.
  auto rowCount = static_cast<uint16_t>(kCaptureLastRow + 1 - first);
  return WriteTiffRows(context, out, rowCount, [first](uint16_t y, uint8_t* buffer) {
    RowLevels(static_cast<int16_t>(first + y), buffer);
    return static_cast<const uint8_t*>(buffer);
  });
}

int16_t WriteTiffLevels(void* context, OutputFn out, const uint8_t* levels, uint16_t rowCount) {
  return WriteTiffRows(context, out, rowCount, [levels](uint16_t y, uint8_t*) {
    return levels + static_cast<size_t>(y) * kCaptureWidth;
  });
}
