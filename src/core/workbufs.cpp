/*
 * Holds the shared work buffers and the off-screen bitmap, null until start-up allocates them.
 */
#include "core/workbufs.h"

uint8_t* workBufA = nullptr;
uint8_t* workBufB = nullptr;
uint8_t* workBufC = nullptr;
Bitmap* offscreenBitmap = nullptr;
