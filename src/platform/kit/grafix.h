#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"
#include "platform/kit/rect.h"

// Kit statuses of InitGrafix.
enum : int {
  kGrafixOk = 0,
  kGrafixNoDisplay = -3,  // the backend could not show the screen
  kGrafixNoMemory = -4,   // no memory for the screen (dosErrno says so)
  kGrafixBadDevice = -5,  // a device code the kit cannot serve
};

enum : int {
  kDisplayText = 0,
  kDisplayGraphics = 0x100,
};

struct DisplayMode {
  uint16_t code;
  int16_t width;
  int16_t height;
  uint8_t planes;
};

// The modes the kit can serve, by device code.
const DisplayMode* FindDisplayMode(uint16_t code);

// Starts a device code; a negative code names the device without detection. 0 = success.
int InitGrafix(int code);
void SetDisplay(int mode);
// Adapter bits; both backends show an EGA with an enhanced colour display and 256 KB.
uint16_t QueryGraphics();
void ScreenRect(Rect* r);
Bitmap* ScreenBitmap();
