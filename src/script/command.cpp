#include "script/command.h"

#include <cstring>

#include "platform/backend.h"
#include "script/image_commands.h"
#include "script/labels.h"
#include "script/macro.h"
#include "script/mapgroups.h"
#include "script/palette.h"
#include "script/thema.h"
#include "state/run.h"
#include "text/formattext.h"
#include "text/showfile.h"
#include "text/splitargs.h"
#include "text/textitems.h"
#include "ui/opening.h"

namespace {

// First equal word wins; "label", the word of most lines of map macros, is looked at first.
// clang-format off
constexpr CommandEntry kCommands[] = {
    {"label", LabelCommand},
    {"quit", QuitCommand},
    {"loadg", LoadgCommand},
    {"loadopen", LoadopenCommand},
    {"loadt", LoadtCommand},
    {"indent", IndentCommand},
    {"thema", ThemaCommand},
    {"clearthema", ClearThemaCommand},
    {"stat", ThemaCommand},
    {"topo", TopoCommand},
    {"clearstat", ClearThemaCommand},
    {"macro", DoMacro},
    {"palette", PaletteCommand},
    {"showfile", ShowfileCommand},
    {"group", GroupCommand},
    {"curgroup", CurgroupCommand},
    {"world", WorldCommand},
    {"region", RegionCommand},
    {"maptype", MaptypeCommand},
    {"clearlabels", ClearLabelsCommand},
};
// clang-format on

}  // namespace

int16_t QuitCommand(char**) {
  runFlag = false;
  return 0;
}

int16_t DoCommand(const char* line) {
  {
    AtWork atWork;  // a look for the click that ends the opening screen, not a wait
    OpeningPoll();
  }
  if (line[0] == '#') return 0;
  char** args = SplitArgs(line);
  if (!args[0]) return 0;
  // The first two bytes (the second may be the end) rule out nearly every other word.
  const char* word = args[0];
  for (const CommandEntry& c : kCommands) {
    if (word[0] == c.word[0] && word[1] == c.word[1] && strcmp(word, c.word) == 0) {
      return c.handler(args);
    }
  }
  return 0;
}
