#include "core/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/devices.h"
#include "core/mainloop.h"
#include "core/menubar.h"
#include "platform/device_switch.h"
#include "platform/dos/env.h"
#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "script/command.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/failure_window.h"
#include "ui/menu.h"
#include "ui/opening.h"

namespace {

void AddAllowedDrives(const char* letters) {
  // The first -R starts the list and later ones add to it. "-Rac:" stores A and C; repeated
  // letters are stored again, and letters beyond kMaxAllowedDrives are dropped.
  if (allowedDriveCount < 0) allowedDriveCount = 0;
  for (const char* c = letters; *c; ++c) {
    if (isalpha(static_cast<unsigned char>(*c)) && allowedDriveCount < kMaxAllowedDrives) {
      allowedDrives[allowedDriveCount++] = static_cast<char>(toupper(*c));
    }
  }
}

void ReadSwitch(const char* arg) {
  const char* rest = arg + 2;
  // Case matters: -m counts up textOnDisk while -M sets MPATH. The value follows the letter
  // directly, as in "-Mdir". For a bare "-" this is the NUL, so the default applies and rest is
  // not read.
  switch (arg[1]) {
    case 'm':
      ++textOnDisk;
      break;
    case 'i':
      ++indexTableSel;
      break;
    case 'R':
      AddAllowedDrives(rest);
      break;
    case 'A':
      SetPathList(APATH, rest);
      break;
    case 'M':
      SetPathList(MPATH, rest);
      break;
    case 'S':
      SetPathList(SPATH, rest);
      break;
    case 'T':
      SetPathList(TPATH, rest);
      break;
    case 'P':
      SetPathList(settingsPath, rest);
      break;
    default:
      break;  // other switches are ignored
  }
}

// Gives up what was allocated for planes 3 and above, their row tables and the record.
void FreeBitMap(Bitmap* bm) {
  for (int p = 0; p < bm->planes; ++p) {
    // MakeBitMap may give up part-way, which leaves the later planes without a table.
    if (!bm->rowTable[p]) continue;
    uint8_t* memory = bm->rowTable[p][0];
    // Comparing addresses finds the shared buffers, so planes 0-2 are freed too when they have
    // memory of their own. The address is read from the row table, so the table goes last.
    if (memory != workBufA && memory != workBufB && memory != workBufC) DosFree(memory);
    DosFree(bm->rowTable[p]);
  }
  DosFree(bm);
}

// Fails start-up after graphics are up.
int StartupFailure(const char* context) {
  // Shutting down may change dosErrno, and DosPerror needs the value of the failure itself. Text
  // mode comes back before the message is printed.
  int16_t saved = dosErrno;
  ShutdownGraphics();
  dosErrno = saved;
  DosPerror(context);
  return -1;
}

// The default palette when nothing has loaded one, and the titles' greyed look.
void FinishStartupScreen() {
  if (!paletteSet) DoCommand("palette default");
  RefreshMenuBar();
}

// The macro runner says nothing of a macro it cannot find; for the start-up macro the
// Initialization window names it and where it was looked for.
void ExplainMissingMacro() {
  if (textBuffer.head) return;
  TextPrintf("%s: %s\n", macroArg, DosErrorText(kENoFile));
  if (MPATH[0]) {
    TextPrintf("\tMPATH = \"%s\";\n", MPATH);
  } else {
    TextPrintf("\tAPath = \"%s\";\n", APATH);
  }
}

}  // namespace

void ReadSettings(int argc, char** argv) {
  const char* apath = DosGetEnv("APATH");
  SetPathList(APATH, apath ? apath : ".");
  // An unset variable must leave an empty list, not the value of an earlier run.
  MPATH[0] = SPATH[0] = TPATH[0] = '\0';
  if (const char* v = DosGetEnv("MPATH")) SetPathList(MPATH, v);
  if (const char* v = DosGetEnv("SPATH")) SetPathList(SPATH, v);
  if (const char* v = DosGetEnv("TPATH")) SetPathList(TPATH, v);

  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (IsDeviceSwitchArg(arg)) continue;  // read by SelectDevices
    if (arg[0] == '-') {
      ReadSwitch(arg);
    } else {
      // The last argument that is not a switch wins. Only the pointer is kept, so argv must
      // outlive its use.
      macroArg = arg;
    }
  }
}

Bitmap* MakeBitMap(int width, int height) {
  Bitmap* screen = ScreenBitmap();
  auto* bm = static_cast<Bitmap*>(DosAlloc(sizeof(Bitmap)));
  if (!bm) return nullptr;
  *bm = Bitmap{};
  bm->devKind = kDevMemory;
  bm->bitsPerPixel = screen->bitsPerPixel;
  bm->planes = screen->planes;
  bm->width = static_cast<int16_t>(width);
  bm->height = static_cast<int16_t>(height);
  // Rounds up to whole bytes: at 1 bit per pixel 640 pixels take 80 bytes and 641 take 81.
  bm->bytesPerRow = static_cast<int16_t>((width * screen->bitsPerPixel + 7) / 8);

  // Planes 0-2 live in the work buffers while they fit there; larger modes give them their own.
  size_t planeSize = static_cast<size_t>(bm->bytesPerRow) * height;
  // At 80 bytes a row, 350 rows need 28000 bytes and fit all three buffers; 480 rows need 38400
  // and fit none.
  uint8_t* shared[3] = {workBufA, workBufB, workBufC};
  const size_t sharedSize[3] = {kWorkBufASize, kWorkBufBSize, kWorkBufCSize};
  for (int p = 0; p < bm->planes; ++p) {
    bm->rowTable[p] = static_cast<uint8_t**>(DosAlloc(sizeof(uint8_t*) * height));
    uint8_t* memory = nullptr;
    if (bm->rowTable[p]) {
      bool fits = p < 3 && planeSize <= sharedSize[p];
      memory = fits ? shared[p] : static_cast<uint8_t*>(DosAlloc(planeSize));
    }
    if (!memory) {
      // FreeBitMap reads row 0 of every table it finds, and this one is not filled in yet, so the
      // table is dropped first.
      if (bm->rowTable[p]) {
        DosFree(bm->rowTable[p]);
        bm->rowTable[p] = nullptr;
      }
      FreeBitMap(bm);
      return nullptr;
    }
    // Row 0 is also how FreeBitMap and RepointPlane1 tell whose memory a plane uses.
    bm->rowTable[p][0] = memory;
  }
  InitBitmap(bm, 0, 0, 0);
  return bm;
}

void ShutdownGraphics() {
  StopMouse();
  SetDisplay(kDisplayText);
}

int ProgramMain(int argc, char** argv) {
  if (winit(argc, argv) != 0) return -1;
  LinkToolkit();

  workBufA = static_cast<uint8_t*>(DosAlloc(kWorkBufASize));
  workBufB = static_cast<uint8_t*>(DosAlloc(kWorkBufBSize));
  if (!workBufA || !workBufB) return StartupFailure("malloc()");
  workBufC = static_cast<uint8_t*>(DosAlloc(kWorkBufCSize));
  if (!workBufC) return StartupFailure("malloc()");
  offscreenBitmap = MakeBitMap(ScreenBitmap()->width, ScreenBitmap()->height);
  if (!offscreenBitmap) return StartupFailure("MakeBitMap()");

  ReadSettings(argc, argv);

  static const int16_t kBlack[16] = {};
  WritePalette(0, 15, kBlack);
  BuildMenuBar();
  ShowCursor();
  for (Hotspot* title : {textTitle, usTitle, statMapTitle, flipTitle}) {
    if (title) title->flags |= kHotspotDisabled;
  }
  ShowOpening();

  if (macroArg) {
    CursorStyle(kCursorBusy);
    auto* line = reinterpret_cast<char*>(workBufC);
    snprintf(line, kWorkBufCSize, "macro %s", macroArg);
    if (DoCommand(line) != 0) {
      // Opening the window ends the opening screen, which may still wait its minimum time:
      // the opening window and then the messages must be seen, not a black screen.
      FinishStartupScreen();
      ExplainMissingMacro();
      ShowFailureWindow("Initialization");
    }
    CursorStyle(kCursorArrow);
  }
  FinishStartupScreen();
  if (openingWindow) CloseOpening();

  MainLoop();
  ShutdownGraphics();
  return 0;
}
