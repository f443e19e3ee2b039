#include "print/pcx.h"

#include <cstring>
#include <vector>

#include "platform/ega/planes.h"
#include "platform/ega/ports.h"
#include "print/interrupt.h"
#include "print/screen_capture.h"
#include "print/write_full.h"
#include "script/image_commands.h"
#include "state/screen.h"
#include "state/workbufs.h"

namespace {

constexpr int kHeaderSize = 128;
constexpr int kBufferSize = 1024;
constexpr int kMaxRun = 63;

// The output buffer at the start of workBufC and where its bytes go.
struct PcxOutput {
  int fill = 0;
  OutputFn out = nullptr;
  void* context = nullptr;
  bool failed = false;  // a write was short
};

PcxOutput pcx;

// Writes out what the buffer holds; false on a short write.
bool FlushBuffer() {
  bool ok = WriteFull(pcx.out, pcx.context, workBufC, static_cast<size_t>(pcx.fill));
  pcx.fill = 0;
  if (!ok) pcx.failed = true;
  return ok;
}

bool PutByte(uint8_t b) {
  bool ok = true;
  if (pcx.fill == kBufferSize) ok = FlushBuffer();
  workBufC[pcx.fill++] = b;
  return ok;
}

// One run of count equal bytes (1 to 63): a count byte 0xC0 + count before the value, except for
// a single value that cannot be taken for a count byte. -1 when a flush was short.
int16_t PcxPutRun(uint8_t value, int count) {
  if (count == 0) return 0;
  bool ok = true;
  if (count == 1 && value < 0xC0) {
    ok = PutByte(value);
  } else {
    ok = PutByte(static_cast<uint8_t>(0xC0 | count));
    ok = PutByte(value) && ok;
  }
  return ok ? 0 : -1;
}

// Plane p of row y of the screen bitmap into out; planes that the bitmap lacks read as 0.
void ReadPlaneRow(const Bitmap* bm, int p, int y, uint8_t* out) {
  size_t n = static_cast<size_t>(bm->bytesPerRow);
  if (bm->devKind == kDevDisplay) {
    SelectReadPlane(p);
    EgaRead(static_cast<size_t>(y) * n, out, n);
  } else if (bm->rowTable[p] && bm->rowTable[p][y]) {
    std::memcpy(out, bm->rowTable[p][y], n);
  } else {
    std::memset(out, 0, n);
  }
}

void PutU16(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void BuildHeader(const Bitmap* bm, int16_t first, uint8_t* h) {
  std::memset(h, 0, kHeaderSize);
  bool planar = bm->devKind == kDevDisplay;
  h[0] = 0x0A;
  h[1] = planar ? 5 : 3;
  h[2] = 1;  // run-length encoded
  h[3] = static_cast<uint8_t>(bm->width > 0 ? bm->bytesPerRow * 8 / bm->width : 1);
  PutU16(h + 4, 0);
  PutU16(h + 6, first);
  PutU16(h + 8, bm->width - 1);
  PutU16(h + 10, bm->height - 1);
  PutU16(h + 12, bm->width);
  PutU16(h + 14, bm->height - first);
  if (planar) {
    // Each primary bit of a palette value adds 0xAA to its channel, each secondary bit 0x55.
    for (int i = 0; i < 16; ++i) {
      int v = shownPalette[i];
      uint8_t* rgb = h + 16 + 3 * i;
      rgb[0] = static_cast<uint8_t>((v & 4 ? 0xAA : 0) + (v & 0x20 ? 0x55 : 0));
      rgb[1] = static_cast<uint8_t>((v & 2 ? 0xAA : 0) + (v & 0x10 ? 0x55 : 0));
      rgb[2] = static_cast<uint8_t>((v & 1 ? 0xAA : 0) + (v & 0x08 ? 0x55 : 0));
    }
  }
  h[65] = bm->planes;
  PutU16(h + 66, bm->bytesPerRow);
  PutU16(h + 70, bm->height - first);
}

// Encodes the screen rows; 0, 1 after a short write, -1 when the user stopped it.
int16_t WriteRows(const Bitmap* bm, int16_t first) {
  int planes = bm->planes;
  int perPlane = bm->bytesPerRow;
  std::vector<uint8_t> line(static_cast<size_t>(planes) * perPlane);
  if (line.empty()) return 0;
  for (int y = first; y < bm->height; ++y) {
    for (int p = 0; p < planes; ++p) ReadPlaneRow(bm, p, y, line.data() + p * perPlane);
    // Runs go on from one plane into the next, but never into the next row.
    uint8_t current = line[0];
    int run = 1;
    for (int p = 0; p < planes; ++p) {
      int16_t result = 0;
      InterruptCheck(&result);
      if (result != 0) {
        if (!pcx.failed) FlushBuffer();
        return -1;
      }
      for (int i = p == 0 ? 1 : p * perPlane; i < (p + 1) * perPlane; ++i) {
        if (line[i] == current && run < kMaxRun) {
          ++run;
          continue;
        }
        if (PcxPutRun(current, run) != 0) return 1;
        current = line[i];
        run = 1;
      }
    }
    if (PcxPutRun(current, run) != 0) return 1;
  }
  return 0;
}

}  // namespace

int16_t WritePcx(void* context, OutputFn out) {
  pcx = {};
  pcx.out = out;
  pcx.context = context;
  const Bitmap* bm = screenPort->bitmap;
  int16_t first = FirstCaptureRow();
  uint8_t header[kHeaderSize];
  BuildHeader(bm, first, header);
  int16_t result = 0;
  if (!WriteFull(out, context, header, kHeaderSize)) {
    result = 1;
  } else {
    // After a short write nothing more goes out: a port's user has already said Cancel.
    result = WriteRows(bm, first);
    if (result == 0 && !FlushBuffer()) result = 1;
  }
  if (bm->devKind == kDevDisplay) SelectReadPlane(0);
  return result;
}
