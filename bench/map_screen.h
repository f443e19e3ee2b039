#pragma once

#include <cstring>
#include <vector>

#include "../tests/support/map_picture.h"
#include "platform/ega/planes.h"
#include "platform/kit/kit.h"
#include "state/workbufs.h"
#include "support/null_screen.h"

// The 640 x 350 screen showing the map-like picture, as the print job finds it.
inline void ShowMap() {
  static bool done = false;
  static Port port;
  static std::vector<uint8_t> bufC(kWorkBufCSize);
  if (done) return;
  done = true;
  OpenNullScreen(&port);
  workBufC = bufC.data();
  auto planes = testpic::PlanesOf(testpic::MapLike());
  for (int p = 0; p < 4; ++p) std::memcpy(EgaPlane(p), planes[p].data(), planes[p].size());
}
