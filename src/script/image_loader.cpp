#include "script/image_loader.h"

#include <cstring>

#include "archive/findfile.h"
#include "image/image_decode.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/kit/port.h"
#include "script/image_commands.h"
#include "state/paths.h"
#include "state/textbuf.h"

namespace {

void SystemMessage(const char* context) {
  TextPrintf("%s: %s\n", context, DosErrorText(dosErrno));
}

// The decoder writes each plane as 350 rows of 80 bytes from the plane's first row on; the
// bitmap must have four planes at least that wide and tall (not the low-resolution modes, nor
// plane 1 while workBufB is given up).
bool HoldsImage(const Bitmap* bm) {
  if (bm->planes < kImagePlanes || bm->bytesPerRow < kImageRowBytes || bm->height < kImageRows) {
    return false;
  }
  for (int p = 0; p < kImagePlanes; ++p) {
    if (!bm->rowTable[p] || !bm->rowTable[p][0]) return false;
  }
  return true;
}

// On a larger screen the decoded rows are spread to the bitmap's rows, and what lies beyond the
// image (to the right and below) is cleared, so the map shows in the top-left corner.
void FitRows(Bitmap* bm) {
  if (bm->bytesPerRow == kImageRowBytes && bm->height == kImageRows) return;
  size_t extra = static_cast<size_t>(bm->bytesPerRow - kImageRowBytes);
  for (int p = 0; p < kImagePlanes; ++p) {
    uint8_t* decoded = bm->rowTable[p][0];
    for (int r = kImageRows - 1; r >= 0; --r) {
      uint8_t* row = bm->rowTable[p][r];
      memmove(row, decoded + static_cast<size_t>(r) * kImageRowBytes, kImageRowBytes);
      memset(row + kImageRowBytes, 0, extra);
    }
    for (int r = kImageRows; r < bm->height; ++r) memset(bm->rowTable[p][r], 0, bm->bytesPerRow);
  }
}

int16_t Decode(const char* name, int handle, Bitmap* bitmap) {
  DecodeBlock block;
  block.handle = handle;
  if (!HoldsImage(bitmap)) {
    dosErrno = kENoMemory;
    SystemMessage(name);
    return kImageNoScratch;
  }
  for (int p = 0; p < kImagePlanes; ++p) block.planes[p] = bitmap->rowTable[p][0];
  if (AllocImageScratch(&block) != kImageOk) {
    SystemMessage(name);
    return kImageNoScratch;
  }
  int16_t status = DecodeImage(&block);
  FreeImageScratch(&block);
  if (status != kImageOk) {
    TextPrintf("%s: not loaded (status=%d)\n", name, status);
    return status;
  }
  FitRows(bitmap);
  for (int i = 0; i < kPaletteSize; ++i) imagePalette[i] = block.header[i];
  return kImageOk;
}

int16_t Load(const char* name, Bitmap* bitmap) {
  const char* searchPath = SPATH[0] ? SPATH : APATH;
  // The search may end without a failing call (an empty list, a directory of that name).
  dosErrno = kENoFile;
  FoundAs as;
  DosFileInfo info;
  const char* path = FindFile(name, searchPath, &as, &info);
  if (!path) {
    SystemMessage(name);
    if (SPATH[0]) {
      TextPrintf("\tSPATH = \"%s\";\n", SPATH);
    } else {
      TextPrintf("\tAPath = \"%s\";\n", APATH);
    }
    return -1;
  }

  // An archive member's path fails here: images are read from loose files only.
  if (as == FoundAs::Member && DosStat(path, &info) != 0) {
    SystemMessage(path);
    return -1;
  }
  if (!info.isRegular) {
    TextPrintf("%s: not a file\n", name);
    return -1;
  }
  int handle = DosOpen(path, kOpenRead);
  if (handle < 0) {
    SystemMessage(path);
    return -1;
  }
  int16_t status = Decode(name, handle, bitmap);
  DosClose(handle);
  return status;
}

}  // namespace

int16_t LoadImageFile(const char* name, Bitmap* bitmap) {
  Port* port;
  GetPort(&port);
  int16_t status = Load(name, bitmap);
  SetPort(port);
  return status;
}
