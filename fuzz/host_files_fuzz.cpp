// The host's own files over the input: an installed atlas's atlas.start and the window's
// window.conf. Each is taken with what it says checked, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "platform/device_switch.h"
#include "platform/installed_atlas.h"
#include "platform/window_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = FuzzDir() + "/atlas.start";
  FuzzWriteFile(path, data, size);

  std::string error;
  if (auto atlas = ReadAtlasStart(path, &error)) {
    // The macro goes to the program as an argument: it must not read as a switch (an absolute
    // path is a macro).
    if (atlas->macro.empty() || atlas->macro[0] == '-' || IsDeviceSwitchArg(atlas->macro.c_str()))
      std::abort();
    if (atlas->apath.empty()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  std::string warning;
  if (auto state = LoadWindowState(path, &warning)) {
    if (state->width < 64 || state->width > 16384 || state->height < 64 || state->height > 16384)
      std::abort();
  } else if (warning.empty()) {
    std::abort();
  }
  return 0;
}
