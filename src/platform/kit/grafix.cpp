/*
 * Starts the graphics screen for a device code and holds the bitmap and port that stand for it.
 * InitGrafix sets the EGA mode, rebuilds the bitmap over its planes, resets palette, cursor and
 * port, and starts the backend last. Until then the bitmap has zero size, so ScreenRect gives an
 * empty rectangle.
 */
#include "platform/kit/grafix.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/backend.h"
#include "platform/dos/errors.h"
#include "platform/ega/planes.h"
#include "platform/kit/cursor.h"
#include "platform/kit/palette.h"
#include "platform/kit/port.h"

namespace {

constexpr DisplayMode kModes[] = {
    {0x0230, 640, 350, 4},  {0x0200, 640, 350, 1}, {0x0210, 640, 200, 4}, {0x0233, 640, 480, 1},
    {0x0232, 640, 480, 4},  {0x0006, 640, 200, 1}, {0x0008, 720, 348, 1}, {0x0080, 640, 400, 1},
    {0x0082, 640, 400, 4},  {0x4000, 640, 400, 1}, {0x0273, 640, 400, 4}, {0x4140, 640, 480, 4},
    {0x664A, 1024, 768, 4},
};

Bitmap screen{kDevDisplay, 1, 0, 0, 0, 0, {0, 0}, 0, {}};
std::vector<uint8_t*> screenRows[kMaxPlanes];
// The port InitGrafix makes current: the screen port until the program makes its own.
Port screenPort;

// False when the row tables cannot be had.
bool SetUpScreenBitmap() {
  const EgaGeometry& g = EgaMode();
  std::vector<uint8_t*> rows[kMaxPlanes];
  try {
    // Built aside, so that running out of memory leaves the current screen bitmap and its tables
    // as they were.
    for (int p = 0; p < g.planes && p < kMaxPlanes; ++p) rows[p].assign(g.height, nullptr);
  } catch (const std::bad_alloc&) {
    return false;
  }
  screen.planes = static_cast<uint8_t>(g.planes);
  screen.width = static_cast<int16_t>(g.width);
  screen.height = static_cast<int16_t>(g.height);
  screen.bytesPerRow = static_cast<int16_t>(g.bytesPerRow);
  for (int p = 0; p < kMaxPlanes; ++p) {
    // The old tables are freed on return, so row table pointers kept from an earlier mode no
    // longer hold.
    screenRows[p].swap(rows[p]);
    if (p < g.planes) {
      // Only the first row's address is set here; InitBitmap derives the others from it.
      screenRows[p][0] = EgaPlane(p);
      screen.rowTable[p] = screenRows[p].data();
    } else {
      screen.rowTable[p] = nullptr;
    }
  }
  InitBitmap(&screen, 0, 0, 0);
  return true;
}

}  // namespace

const DisplayMode* FindDisplayMode(uint16_t code) {
  for (const DisplayMode& m : kModes) {
    if (m.code == code) return &m;
  }
  return nullptr;
}

int InitGrafix(int code) {
  // The sign is dropped, so -0x0230 finds the same 640 x 350 mode with 4 planes as 0x0230.
  const DisplayMode* mode = FindDisplayMode(static_cast<uint16_t>(std::abs(code)));
  if (!mode) return kGrafixBadDevice;
  // The order matters: SetUpScreenBitmap takes its geometry and plane addresses from the mode just
  // set.
  if (!EgaSetMode(mode->width, mode->height, mode->planes) || !SetUpScreenBitmap()) {
    dosErrno = kENoMemory;
    return kGrafixNoMemory;
  }
  DefaultPalette();
  ResetCursor();
  // Must follow the bitmap setup, since the port covers the whole screen bitmap.
  InitPort(&screenPort);
  if (CurrentBackend()->StartDisplay(mode->width, mode->height) != 0) return kGrafixNoDisplay;
  return kGrafixOk;
}

void SetDisplay(int mode) {
  if (mode == kDisplayGraphics) {
    // Clears plane memory directly, so the change is marked afterwards. Modes other than the two
    // named do nothing.
    for (int p = 0; p < EgaMode().planes; ++p) memset(EgaPlane(p), 0, EgaPlaneSize());
    EgaMarkDirty();
  } else if (mode == kDisplayText) {
    CurrentBackend()->StopDisplay();
  }
}

uint16_t QueryGraphics() {
  return CurrentBackend()->AdapterBits();
}

void ScreenRect(Rect* r) {
  *r = Rect{0, 0, static_cast<int16_t>(screen.width - 1), static_cast<int16_t>(screen.height - 1)};
}

Bitmap* ScreenBitmap() {
  return &screen;
}
