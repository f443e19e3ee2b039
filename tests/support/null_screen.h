#pragma once

#include "core/devices.h"
#include "platform/kit/kit.h"
#include "state/screen.h"

// The 640 x 350 graphics screen on the null backend as start-up leaves it, port being the
// screen's port: what tests and benchmarks run the program's code on. InitGrafix's status.
inline int OpenNullScreen(Port* port) {
  int status = InitGrafix(-0x0230);
  if (status != 0) return status;
  SetDisplay(kDisplayGraphics);
  ScreenRect(&screenRect);
  SetRect(&menuBarRect, 0, 0, screenRect.right, 13);
  InitPort(port);
  screenPort = port;
  return 0;
}
