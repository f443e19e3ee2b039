#pragma once

#include "platform/kit/bitmap.h"

// Copies rows firstRow to the source's last row of all four planes from src to dst. Either may
// be the display hardware, reached through the Map Mask and Read Map Select registers; a memory
// bitmap through its row tables. Rows and bytes that one of the two lacks are left out.
void CopyPlaneRows(Bitmap* dst, const Bitmap* src, int firstRow);
