#include "script/image_commands.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/errors.h"
#include "platform/kit/copy_plane_rows.h"
#include "platform/kit/kit.h"
#include "script/image_loader.h"
#include "script/palette.h"
#include "state/paths.h"
#include "state/screen.h"
#include "state/workbufs.h"
#include "text/numbers.h"
#include "ui/hotspot.h"
#include "ui/opening.h"

char lastImageName[kImageNameSize] = "";
int16_t imagePalette[kPaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
int16_t shownPalette[kPaletteSize] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

namespace {

bool KeepsShownColour(int16_t shown, int16_t v) {
  return v == 5 || v == 40 || v == 45 || v == 47 || v == 61 || (v & 0x38) == 0x20 || (v & 7) == 4 ||
         shown == 27;
}

// Decodes the image named by the command's file word into offscreenBitmap; the name is kept, cut
// to 63 characters, for lastImageName. On success the pointer is hidden, to be shown again when
// the picture is up.
int16_t LoadForShowing(char** words, char* name) {
  if (!words[1]) return -1;
  snprintf(name, kImageNameSize, "%s", words[1]);
  int16_t status = LoadImageFile(name, offscreenBitmap);
  CursorStyle(kCursorBusy);
  if (status != 0) return status;
  CursorStyle(kCursorCross);
  HideCursor();
  return 0;
}

// The new picture is on screen: its palette, its name and no labels of the old one.
void ShowImage(const char* name, int firstRow) {
  paletteSet = true;
  snprintf(lastImageName, kImageNameSize, "%s", name);
  std::memcpy(shownPalette, imagePalette, sizeof shownPalette);
  CopyPlaneRows(ScreenBitmap(), offscreenBitmap, firstRow);
  WritePalette(0, kPaletteSize - 1, shownPalette);
  PurgeGlobalHotspots();
}

// Saves the menu bar's pixels for CloseOpening and blanks the area; false when there is no
// memory for them.
bool SaveMenuBar() {
  if (openingSave.pixels) return true;
  DupRect(&menuBarRect, &openingSave.rect);
  openingSave.pixels = DosAlloc(static_cast<size_t>(ImageSize(&openingSave.rect)));
  if (!openingSave.pixels) return false;
  ReadImage(&openingSave.rect, openingSave.pixels);
  EraseRect(&openingSave.rect);
  return true;
}

// Words 2 to 5, read up to the first that is missing or not a number.
bool ReadPromptRect(char** words, Rect* r) {
  int16_t v[4];
  for (int i = 0; i < 4; ++i) {
    if (!ReadDecimal(words[2 + i], &v[i])) return false;
  }
  SetRect(r, v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace

void TransitionalPalette(const int16_t* shown, const int16_t* incoming, int16_t* out) {
  for (int i = 0; i < kPaletteSize; ++i) {
    out[i] = KeepsShownColour(shown[i], incoming[i]) ? shown[i] : incoming[i];
  }
}

int16_t LoadgCommand(char** words) {
  char name[kImageNameSize];
  if (int16_t status = LoadForShowing(words, name)) return status;
  int16_t transitional[kPaletteSize];
  TransitionalPalette(shownPalette, imagePalette, transitional);
  if (openingWindow || openingSave.pixels) CloseOpening();
  WritePalette(0, kPaletteSize - 1, transitional);
  // The menu bar stays.
  ShowImage(name, menuBarRect.bottom + 1);
  ShowCursor();
  CursorStyle(kCursorBusy);
  return 0;
}

int16_t LoadopenCommand(char** words) {
  if (openingState == 0 && !openingWindow && !openingSave.pixels) return -1;
  char name[kImageNameSize];
  if (int16_t status = LoadForShowing(words, name)) return status;
  int16_t palette[kPaletteSize];
  std::memcpy(palette, imagePalette, sizeof palette);
  if (openingWindow) {
    wclose(openingWindow);
    openingWindow = nullptr;
  }
  promptRect.left = -1;
  // Without a saved copy nothing could put the menu bar back: the picture then starts below it.
  int firstRow = SaveMenuBar() ? 0 : menuBarRect.bottom + 1;
  WritePalette(0, kPaletteSize - 1, palette);
  ShowImage(name, firstRow);
  if (words[2] && ReadPromptRect(words, &promptRect) && openingState == 0) {
    FillRect(&promptRect, kPatBack);
  }
  ShowCursor();
  CursorStyle(kCursorBusy);
  return 0;
}

void ResetImageCommands() {
  lastImageName[0] = '\0';
  std::memcpy(imagePalette, defaultPalette, sizeof imagePalette);
  std::memcpy(shownPalette, defaultPalette, sizeof shownPalette);
}
