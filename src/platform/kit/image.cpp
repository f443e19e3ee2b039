/*
 * Copies rectangles between the current port's bitmap and a caller's buffer. The buffer holds a
 * header, then for each row one byte-aligned line per plane, and both directions move the bits
 * with BlitBits. The plane count is not stored, so an image must be written to a port with as many
 * planes as the one it was read from.
 */
#include "platform/kit/image.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/kit/canvas.h"
#include "platform/kit/port.h"
#include "platform/kit/raster.h"

namespace {

constexpr int kHeaderSize = 4;

int PortPlanes() {
  Bitmap* bm = CurrentPort()->bitmap;
  return bm ? std::min<int>(bm->planes, kMaxPlanes) : 0;
}

int64_t Size(int width, int height, int planes) {
  if (width <= 0 || height <= 0) return kHeaderSize;
  // A 10 x 3 image in 4 planes takes 2 bytes a line, so 4 + 3 * 4 * 2 = 28 bytes, or 2 paragraphs.
  // The 64-bit product lets ImageSize cap the result instead of overflowing.
  return kHeaderSize + static_cast<int64_t>(height) * planes * ((width + 7) / 8);
}

// The header: width and height, 16 bits each, low byte first.
void PutHeader(uint8_t* p, int width, int height) {
  p[0] = static_cast<uint8_t>(width);
  p[1] = static_cast<uint8_t>(width >> 8);
  p[2] = static_cast<uint8_t>(height);
  p[3] = static_cast<uint8_t>(height >> 8);
}

}  // namespace

int32_t ImageSize(const Rect* r) {
  int64_t size = Size(RectWidth(*r), RectHeight(*r), PortPlanes());
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

int32_t ImageParas(const Rect* r) {
  return static_cast<int32_t>((static_cast<int64_t>(ImageSize(r)) + 15) / 16);
}

void ReadImage(const Rect* r, void* buffer) {
  uint8_t* out = static_cast<uint8_t*>(buffer);
  int width = std::max(0, RectWidth(*r));
  int height = std::max(0, RectHeight(*r));
  PutHeader(out, width, height);
  if (width == 0 || height == 0) return;
  Canvas c = CurrentCanvas();
  int planes = PortPlanes();
  size_t rowBytes = (width + 7) / 8;
  Box box = c.ToBitmap(*r);
  Box on{0, 0, -1, -1};
  // Reading is bounded by the bitmap alone; the port's clip does not apply here.
  if (c.bitmap) on = Intersect(box, Box{0, 0, c.bitmap->width - 1, c.bitmap->height - 1});
  // Whole rows that lie on the bitmap need no clearing first.
  bool wholeRows = on.left == box.left && on.right == box.right;
  // Keeps the used bits of a line's last byte: width 10 gives 0xC0, width 16 gives 0xFF.
  uint8_t padMask = static_cast<uint8_t>(0xFF << ((8 - width % 8) % 8));
  uint8_t* line = out + kHeaderSize;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int p = 0; p < planes; ++p, line += rowBytes) {
      uint8_t* src = (y >= on.top && y <= on.bottom) ? c.Row(p, y) : nullptr;
      if (!src || !wholeRows) memset(line, 0, rowBytes);
      if (!src || on.Empty()) continue;
      // If the rectangle starts 3 pixels left of the bitmap, the first 3 bits stay 0 and bitmap
      // pixel 0 goes to bit 3.
      BlitBits(line, on.left - box.left, src, on.left, on.right - on.left + 1, kOpReplace);
      // BlitBits leaves the bits past the width alone, so without the mask old buffer contents
      // would remain in them.
      if (padMask != 0xFF) line[rowBytes - 1] &= padMask;
    }
  }
}

void WriteImage(const Rect* r, const void* buffer) {
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  int width = in[0] | in[1] << 8;
  int height = in[2] | in[3] << 8;
  Canvas c = CurrentCanvas();
  if (!c.bitmap) return;
  Box box = c.ToBitmap(*r);
  // The image's own size bounds what is read from the buffer; the rectangle bounds the rest.
  box.right = std::min(box.right, box.left + width - 1);
  box.bottom = std::min(box.bottom, box.top + height - 1);
  Box on = Intersect(box, c.clip);
  if (on.Empty()) return;
  int planes = PortPlanes();
  size_t rowBytes = (width + 7) / 8;
  int op = CurrentPort()->pen.rasterOp;
  for (int y = on.top; y <= on.bottom; ++y) {
    // Rows clipped off at the top are skipped in the buffer too; the line length comes from the
    // image's own width, not from the rectangle.
    const uint8_t* line = in + kHeaderSize + static_cast<size_t>(y - box.top) * planes * rowBytes;
    for (int p = 0; p < planes; ++p, line += rowBytes) {
      uint8_t* dst = c.Row(p, y);
      if (dst) BlitBits(dst, on.left, line, on.left - box.left, on.right - on.left + 1, op);
    }
  }
  Touched(c);
}
