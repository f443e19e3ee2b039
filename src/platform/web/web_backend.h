#pragma once

#include <memory>

#include "platform/backend.h"

// A browser page's canvas (the WebAssembly build). The page's script (page.js) queues the input
// and shows what the backend hands it; the program's blocking loops give the browser its turn
// in their idle polls.
std::unique_ptr<Backend> MakeWebBackend();
