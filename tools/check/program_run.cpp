/*
 * Starts the program's own code without a window and drives it through the whole atlas: first the
 * start-up macro, then the groups and thematic entries found in the tables after it. Each step
 * empties the text buffer before it runs, so the messages added to a fault belong to that step.
 * The steps share the program's global state, so the start-up macro has to run before the tables
 * are read.
 */
#include "program_run.h"

#include <cstring>

#include "core/devices.h"
#include "core/mainloop.h"
#include "core/menubar.h"
#include "core/startup.h"
#include "file_text.h"
#include "platform/backend.h"
#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "script/command.h"
#include "script/mapgroups.h"
#include "script/thema.h"
#include "state/run.h"
#include "state/screen.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/showfile.h"
#include "text/textitems.h"
#include "text/textsource.h"
#include "text/textwindow.h"
#include "ui/opening.h"

namespace {

// On failure it returns at once and leaves what was already set up in place.
bool StartProgram() {
  if (InitGrafix(-0x0230) != kGrafixOk) return false;
  SetDisplay(kDisplayGraphics);
  ScreenRect(&screenRect);
  SetRect(&menuBarRect, 0, 0, screenRect.right, 13);
  // Static because screenPort keeps pointing at it after this function returns.
  static Port port;
  InitPort(&port);
  screenPort = &port;
  LinkToolkit();
  // This replaces the buffers that the caller lent for reading the atlas.
  workBufA = static_cast<uint8_t*>(DosAlloc(kWorkBufASize));
  AllocWorkBufB();  // the walk's TextReset may hold it already
  workBufC = static_cast<uint8_t*>(DosAlloc(kWorkBufCSize));
  if (!workBufA || !workBufB || !workBufC) return false;
  offscreenBitmap = MakeBitMap(ScreenBitmap()->width, ScreenBitmap()->height);
  if (!offscreenBitmap) return false;
  BuildMenuBar();
  ShowOpening();
  return true;
}

// Table fields have a fixed size and may be full with no terminator, so the length is bounded by
// n.
std::string Field(const char* s, size_t n) {
  return std::string(s, strnlen(s, n));
}

void Run(const std::string& what, const std::string& line, std::vector<std::string>* faults) {
  TextReset();
  if (DoCommand(line.c_str()) != 0) faults->push_back(what + ": fails:\n" + TakeMessages());
}

// Every text item the map on screen loaded opens.
void CheckItems(const std::string& map, std::vector<std::string>* faults) {
  for (int16_t n = 0; n < textItemCount; ++n) {
    if (TextSourceOpenItem(n) != 0) {
      faults->push_back(map + ": text item " +
                        Field(textItems[n].heading, sizeof textItems[n].heading) +
                        " cannot be opened: " + TakeMessages());
    }
    // The source is reset after a failed item too, so each item starts from the same state.
    TextSource(kSourceOther, nullptr);
  }
}

// The group is null for a thematic entry. When SetMap fails the items are skipped, since textItems
// may not belong to this map.
void Map(const std::string& what, const std::string& file, MapGroup* group,
         std::vector<std::string>* faults) {
  TextReset();
  if (SetMap(file.c_str(), group) != 0) {
    faults->push_back(what + ": SetMap(" + file + ") fails:\n" + TakeMessages());
    return;
  }
  CheckItems(what, faults);
}

// The start-up macro, then every group and thematic entry it made.
void RunAll(const std::string& start, std::vector<std::string>* faults) {
  Run("start-up macro " + start, "macro " + start, faults);
  // StartProgram put the opening up; it is closed here if the start-up macro left its window or
  // its saved pixels.
  if (openingWindow || openingSave.pixels) CloseOpening();
  // Checked before the groups run, because their maps load text items of their own.
  CheckItems("start-up", faults);
  for (MapGroup* g = groupList; g; g = g->next) {
    std::string name = Field(g->name, sizeof g->name);
    std::string file = Field(g->file, sizeof g->file);
    if (g->flags & kTextGroup) {
      TextReset();
      if (TextSource(kSourceOther, TextFilePath(file.c_str())) != 0) {
        faults->push_back("text group " + name + ": " + TakeMessages());
      }
      TextSource(kSourceOther, nullptr);
    } else {
      Map("group " + name, file, g, faults);
    }
  }
  // The count is taken once, so entries added while these maps run do not lengthen the loop.
  int16_t themas = themaCount;
  for (int16_t i = 0; i < themas; ++i) {
    Map("thematic entry " + Field(themaTable[i].title, sizeof themaTable[i].title),
        Field(themaTable[i].file, sizeof themaTable[i].file), nullptr, faults);
  }
}

}  // namespace

// The quit request and runFlag are put back even when the start fails, so the caller finds runFlag
// as it was.
bool RunAtlas(const std::string& start, std::vector<std::string>* faults) {
  // Nobody is there to answer: every wait for input (a prompt, an alert) ends at once, as when
  // the window is closed.
  bool running = runFlag;
  // Has to come before StartProgram, so that a wait during the start ends as well.
  RequestHostQuit();
  bool started = StartProgram();
  if (started) RunAll(start, faults);
  ResetHostQuit();
  runFlag = running;
  return started;
}
