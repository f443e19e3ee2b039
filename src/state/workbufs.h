#pragma once

#include <cstdint>

#include "platform/kit/bitmap.h"

inline constexpr int kWorkBufASize = 32700;
inline constexpr int kWorkBufBSize = 32000;
inline constexpr int kWorkBufCSize = 32700;

// Shared scratch memory with no lasting content: archive extraction (workBufC, then workBufA),
// message formatting (workBufC), the label hover box, printers' scratch space. They are also
// planes 0, 1 and 2 of offscreenBitmap. workBufB is given up while the text window is open.
extern uint8_t* workBufA;
extern uint8_t* workBufB;
extern uint8_t* workBufC;
extern Bitmap* offscreenBitmap;

// The text window gives workBufB back while it is open. Plane 1 of offscreenBitmap follows it:
// its rows are null while the buffer is gone, and point into the new buffer when it is back.
void FreeWorkBufB();
// Allocates workBufB again when it is gone; a failure leaves it gone (false).
bool AllocWorkBufB();
