#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/host_options.h"

// A real window. SDL stays behind this header: the rest of the program never sees it.
std::unique_ptr<Backend> MakeSdlBackend(const WindowLook& look);
// Whether a window can be shown at all; when not, one line on standard error says why. Asked
// before the program starts, so that nothing else is printed first; on success the video system
// is left started for the backend.
bool CanOpenWindow();
