// Clipping: nothing any drawing operation does reaches outside the bitmap, the port rectangle or
// the clip rectangle, whatever the rectangle and the port origin.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit_test_util.h"

namespace {

// An image of 64 x 64 pixels with every bit set, for WriteImage.
const std::vector<uint8_t>& SolidImage() {
  // Built once, on the first call. The size is a 4-byte header plus 64 rows of 4 planes of 8
  // bytes, 2052 bytes in all; the header is the width and the height, low byte first.
  static const std::vector<uint8_t> image = [] {
    std::vector<uint8_t> v(4 + 64 * 4 * 8, 0xFF);
    v[0] = 64;
    v[1] = 0;
    v[2] = 64;
    v[3] = 0;
    return v;
  }();
  return image;
}

// One drawing operation that takes its place from r alone. The lambdas capture nothing, so they
// convert to plain function pointers.
struct Op {
  const char* name;
  void (*draw)(const Rect& r);
};

// Some entries leave the port changed, such as the XOR raster op and the grey pen pattern of
// PaintRect, so a caller has to reset the pen or the port before each one.
const Op kOps[] = {
    {"PaintRect",
     [](const Rect& r) {
       RasterOp(kOpXor);
       PenPattern(kPatGrey);
       PaintRect(&r);
     }},
    {"EraseRect",
     [](const Rect& r) {
       ErasePattern(kPatPen);
       EraseRect(&r);
     }},
    {"InvertRect", [](const Rect& r) { InvertRect(&r); }},
    {"FillRect", [](const Rect& r) { FillRect(&r, 12); }},
    {"FrameRect", [](const Rect& r) { FrameRect(&r); }},
    {"FrameRoundRect", [](const Rect& r) { FrameRoundRect(&r, 16, 16); }},
    {"InvertRoundRect", [](const Rect& r) { InvertRoundRect(&r, 30, 20); }},
    {"FillRoundRect", [](const Rect& r) { FillRoundRect(&r, 9, 9, kPatPen); }},
    {"ScrollRect", [](const Rect& r) { ScrollRect(&r, 4, -3); }},
    {"ScrollRect far", [](const Rect& r) { ScrollRect(&r, 100000, 0); }},
    {"LineTo",
     [](const Rect& r) {
       MoveTo(r.left, r.top);
       LineTo(r.right, r.bottom);
       MoveTo(r.right, r.top);
       LineTo(r.left, r.bottom);
     }},
    {"DrawString",
     [](const Rect& r) {
       MoveTo(r.left, r.top + 10);
       DrawString("Wg");
       // Starts the glyph just short of the right edge, so that it hangs over the side.
       MoveTo(r.right - 3, r.bottom);
       DrawString("x");
     }},
    {"WriteImage",
     [](const Rect& r) {
       WriteImage(&r, SolidImage().data());
       // A second rectangle of 11 x 11 pixels, much smaller than the image, at the far corner of
       // r.
       Rect corner{static_cast<int16_t>(r.right - 10), static_cast<int16_t>(r.bottom - 10), r.right,
                   r.bottom};
       WriteImage(&corner, SolidImage().data());
     }},
};

struct Area {
  const char* name;
  Rect r;
};

// On a bitmap of 37 x 23 pixels.
const Area kAreas[] = {
    {"inside", {3, 4, 20, 15}},
    {"off top left", {-10, -7, 5, 5}},
    {"off bottom right", {30, 18, 60, 40}},
    {"all and more", {-5, -5, 50, 50}},
    {"int16 extremes", {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX}},
    {"wholly right", {40, 0, 60, 10}},
    {"wholly negative", {INT16_MIN, INT16_MIN, -1, -1}},
    {"inverted", {20, 15, 3, 4}},
    {"last pixel", {36, 22, 36, 22}},
    {"far right edge", {INT16_MAX, 0, INT16_MAX, 22}},
};

// The last origin pushes the sums of origin and coordinate past the range of int16_t.
const Point kOrigins[] = {{0, 0}, {-7, -3}, {30, 20}, {INT16_MIN, INT16_MAX}};

TEST(KitClip, NothingWrittenOutsideTheBitmap) {
  GuardedBitmap mem(37, 23, 4);
  Port port;
  InitPort(&port);
  PortBitmap(mem.bitmap());
  Rect big{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
  PortSize(INT16_MAX, INT16_MAX);  // the bitmap alone limits drawing
  ClipRect(&big);
  for (const Point& origin : kOrigins) {
    MovePortTo(origin.x, origin.y);
    for (const Area& area : kAreas) {
      for (const Op& op : kOps) {
        SCOPED_TRACE(testing::Message() << op.name << " over " << area.name << " at origin "
                                        << origin.x << "," << origin.y);
        // Undoes what the previous operation left in the pen, so a failure does not depend on the
        // order of kOps.
        PenNormal();
        op.draw(area.r);
        // Checked after every single operation, so the trace names the one that wrote outside.
        ASSERT_TRUE(mem.Intact());
      }
    }
  }
}

TEST(KitClip, ReadImageStaysInItsBuffer) {
  GuardedBitmap mem(37, 23, 4);
  Port port;
  InitPort(&port);
  PortBitmap(mem.bitmap());
  for (const Area& area : kAreas) {
    int32_t size = ImageSize(&area.r);
    // The two areas that reach down to INT16_MIN would need buffers of hundreds of megabytes or
    // more; they are left out.
    if (size > (1 << 20)) continue;
    SCOPED_TRACE(area.name);
    // The 64 bytes after the image are a guard that ReadImage must leave at 0xA5.
    std::vector<uint8_t> buffer(size + 64, 0xA5);
    ReadImage(&area.r, buffer.data());
    for (size_t i = size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xA5) << i;
  }
}

class KitPortClip : public ScreenTest {};

TEST_F(KitPortClip, DrawingStaysInsidePortAndClipRectangles) {
  // Screen 110..139 x 60..79: the port's 40 x 30 at 100, 50, cut by the clip rectangle.
  const Rect visibleLocal{10, 10, 39, 29};
  // In port coordinates the port spans 0..39 x 0..29; cut by this clip it leaves 10..39 x 10..29,
  // which is visibleLocal.
  const Rect clip{10, 10, 60, 60};
  const Rect r{5, 8, 35, 40};  // partly outside both
  // 5 and 10 are 0101 and 1010 in binary, so a change from one colour to the other shows in all
  // four planes.
  PenColor(5);
  BackColor(10);
  Rect all;
  ScreenRect(&all);
  FillRect(&all, kPatGrey);
  std::vector<uint8_t> before = ScreenSnapshot();
  for (const Op& op : kOps) {
    SCOPED_TRACE(op.name);
    size_t plane = EgaPlaneSize();
    // Puts the background back by copying plane memory, without going through the drawing code
    // under test.
    for (int p = 0; p < 4; ++p) memcpy(EgaPlane(p), before.data() + p * plane, plane);
    // Drops the pen, pattern and raster op left by the previous operation; origin, size, clip and
    // colours must then be set again.
    InitPort(&port);
    MovePortTo(100, 50);
    PortSize(40, 30);
    ClipRect(&clip);
    PenColor(5);
    BackColor(10);
    op.draw(r);
    InitPort(&port);  // compare in screen coordinates
    std::vector<uint8_t> after = ScreenSnapshot();
    int changedInside = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        Point local{static_cast<int16_t>(x - 100), static_cast<int16_t>(y - 50)};
        // A row is 80 bytes and the leftmost pixel is the top bit. Pixel 110,60 is byte 60 * 80 +
        // 13 = 4813, mask 0x80 >> 6 = 0x02.
        size_t at = static_cast<size_t>(y) * 80 + x / 8;
        bool same = true;
        for (int p = 0; p < 4; ++p) {
          // A difference in a single plane is enough to count the pixel as changed.
          same =
              same && ((before[p * plane + at] ^ after[p * plane + at]) & (0x80 >> (x & 7))) == 0;
        }
        if (PtInRect(&local, &visibleLocal)) {
          changedInside += !same;
        } else {
          ASSERT_TRUE(same) << "pixel " << x << "," << y;
        }
      }
    }
    // Without this an operation that drew nothing at all would pass. The exact count differs
    // between operations and is not checked.
    EXPECT_GT(changedInside, 0);
  }
}

}  // namespace
