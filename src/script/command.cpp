#include "script/command.h"

#include <cstring>

#include "core/mainloop.h"
#include "core/opening.h"
#include "core/startup.h"
#include "platform/kit/palette.h"

// Minimal dispatcher until the command language lands: quit and palette default.
int16_t DoCommand(const char* line) {
  OpeningPoll();
  if (line[0] == '#') return 0;
  if (strcmp(line, "quit") == 0 || strncmp(line, "quit ", 5) == 0) {
    runFlag = false;
  } else if (strcmp(line, "palette default") == 0) {
    static const int16_t kDefault[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    paletteSet = true;
    WritePalette(0, 15, kDefault);
  }
  return 0;
}
