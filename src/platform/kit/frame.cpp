/*
 * Turns the display planes into pixels for a backend, keeping the pointer apart from the screen
 * image. ComposeIndices merges the planes into one colour index per pixel, and ComposeFrame maps
 * those through the table from ShownColors. ComposePointer and CurrentOverlay read the cursor
 * state and leave display memory alone.
 */
#include "platform/kit/frame.h"

#include "platform/ega/planes.h"
#include "platform/kit/cursor.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kPointerWhite = 0xFFFFFFFF;
constexpr uint32_t kPointerBlack = 0xFF000000;

}  // namespace

void ComposeIndices(std::vector<uint8_t>* out, int* width, int* height) {
  const EgaGeometry& g = EgaMode();
  *width = g.width;
  *height = g.height;
  out->resize(static_cast<size_t>(g.width) * g.height);
  const uint8_t* planes[4] = {};
  for (int p = 0; p < g.planes; ++p) planes[p] = EgaPlane(p);
  uint8_t* px = out->data();
  for (int y = 0; y < g.height; ++y) {
    size_t rowStart = static_cast<size_t>(y) * g.bytesPerRow;
    for (int x = 0; x < g.width; ++x, ++px) {
      size_t at = rowStart + (x >> 3);
      int shift = 7 - (x & 7);
      int index = 0;
      // Plane p supplies bit p of the index. Pixel x = 10 lies in byte 1 at shift 5; set there in
      // planes 0 and 2 alone, it gets index 5.
      for (int p = 0; p < g.planes; ++p) index |= ((planes[p][at] >> shift) & 1) << p;
      *px = static_cast<uint8_t>(index);
    }
  }
}

void ShownColors(uint32_t (&colors)[kPaletteSize]) {
  for (int i = 0; i < kPaletteSize; ++i) colors[i] = kOpaque | EgaColorRgb(PaletteEntry(i));
}

// The scratch buffer is shared between calls, so two threads must not compose at once.
void ComposeFrame(std::vector<uint32_t>* out, int* width, int* height) {
  static std::vector<uint8_t> indices;  // scratch, kept to spare an allocation per frame
  ComposeIndices(&indices, width, height);
  uint32_t colors[kPaletteSize];
  ShownColors(colors);
  out->resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) (*out)[i] = colors[indices[i]];
}

bool ComposePointer(PointerImage* out) {
  // While the pointer is hidden, *out is left untouched.
  if (!CursorVisible()) return false;
  const CursorShape& shape = CursorShapeOf(CurrentCursorStyle());
  out->hotX = shape.hotX;
  out->hotY = shape.hotY;
  for (int row = 0; row < kPointerSide; ++row) {
    for (int col = 0; col < kPointerSide; ++col) {
      uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
      uint32_t& px = out->pixels[row * kPointerSide + col];
      // The AND mask decides first: where its bit is set the pixel is transparent, whatever the
      // colour mask holds.
      px = (shape.andMask[row] & bit)     ? 0
           : (shape.colorMask[row] & bit) ? kPointerWhite
                                          : kPointerBlack;
    }
  }
  return true;
}

Overlay CurrentOverlay() {
  Overlay o;
  o.x = CursorX();
  o.y = CursorY();
  o.visible = CursorVisible();
  o.style = CurrentCursorStyle();
  for (int i = 0; i < kPaletteSize; ++i) o.palette[i] = PaletteEntry(i);
  return o;
}
