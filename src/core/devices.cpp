/*
 * Picks a display and a pointing device and starts both. winit calls SelectDevices, which takes
 * the codes from the switch arguments, or from METAPARM when there are none, and detects from the
 * hardware bits whatever is still 0. The chosen graphics code goes to InitGrafix, and only when
 * that returns 0 are the screen rectangle, pens, port, pointer and menu bar area set up. Code 0
 * means no device, both in the two variables and in the last row of each device table.
 */
#include "core/devices.h"
#include "state/screen.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/device_tables.h"
#include "core/mainloop.h"
#include "platform/device_switch.h"
#include "platform/dos/env.h"
#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "script/image_commands.h"
#include "state/run.h"
#include "text/textwindow.h"
#include "ui/colors.h"

namespace {

// Text from the arguments or from METAPARM is cut to this many characters, so a switch beyond them
// has no effect.
constexpr size_t kTailLimit = 127;

// A row matches when its switch text starts the text and is not followed by ':', so "/E" does
// not match "/E:4".
template <typename Row>
const Row* MatchSwitch(const Row* table, const char* text) {
  for (const Row* row = table; row->code != 0; ++row) {
    size_t n = strlen(row->switchText);
    // Equal first n characters mean that text[n] is at worst the terminator. The first matching
    // row wins, so a switch text that begins another one hides it when it stands earlier in the
    // table.
    if (strncmp(row->switchText, text, n) == 0 && text[n] != ':') return row;
  }
  return nullptr;
}

template <typename Row>
const Row* FindCode(const Row* table, uint16_t code) {
  // An unknown code ends at the last row, so the result is never null and its description can be
  // printed.
  const Row* row = table;
  while (row->code != 0 && row->code != code) ++row;
  return row;
}

}  // namespace

uint16_t DetectGraphics(uint16_t c) {
  // These values are taken whole, before the bit tests would change them: 0x4140 would become
  // 0x4000, and 0x664A and 0x0273 would become 0x0230.
  if (c == 0x4140 || c == 0x664A || c == 0x0273) return c;
  // 0x0218 gives 0x0200, while 0x0208 gives 0x0230.
  if ((c & 0x208) == 0x208 || (c & 0x204) == 0x204) return (c & 0x30) == 0x10 ? 0x0200 : 0x0230;
  if ((c & 0x200) && (c & 0x100)) return (c & 0x10) ? 0x0233 : 0x0232;
  // 0x0270 gives 0x0230, but 0x0230 has neither bit of 0xC0 and gives 0x0210.
  if (c & 0x200) {
    if ((c & 0x30) == 0x10) return 0x0200;
    if ((c & 0x30) == 0x30 && (c & 0xC0)) return 0x0230;
    return 0x0210;
  }
  // From here on the order of the tests is the order of preference when several bits are set:
  // 0x0084 gives 0x0080, not 0x0006.
  if (c & 0x80) return (c & 1) ? 0x0082 : 0x0080;
  if (c & 0x4000) return 0x4000;
  if (c & 4) return 0x0006;
  if (c & 8) return 0x0008;
  if (c & 0x10) return (c & 2) ? 0x0013 : 0x0010;
  if (c & 0x400) return 0x0400;
  if (c & 0x2000) return 0x2000;
  if (c & 0x100) return 0x0100;
  if (c & 0x800) return (c & 1) ? 0x0801 : 0x0800;
  if (c & 0x20) return 0x0020;
  if (c & 0x42) return 0x0042;
  if (c & 2) return 0x0002;
  return 0;
}

uint16_t DetectMouse(uint16_t bits) {
  if (bits & 0x20) return 0x20;
  if (bits & 0x10) return 0x10;
  if (bits & 2) return 0x12;  // COM2 is preferred over COM1
  if (bits & 1) return 0x11;
  return 0;
}

void PrintDeviceListing() {
  printf("\n %-10s %-30s %-12s %-12s", "Cmd Line", "Graphics Device", "Resolution", "Colors");
  printf("\n%s", std::string(67, '-').c_str());
  for (const GraphicsDevice* d = graphicsDevices; d->code != 0; ++d) {
    char colors[16];
    if (d->colors == 0) {
      snprintf(colors, sizeof colors, "monochrome");
    } else {
      snprintf(colors, sizeof colors, "%d", d->colors);
    }
    printf("\n %-5s   - %-30s %4d x %4d   %s", d->switchText, d->description, d->width, d->height,
           colors);
  }
  printf("\n\n %-10s %-30s", "Cmd Line", "Input Device Description");
  printf("\n%s", std::string(42, '-').c_str());
  for (const InputDevice* d = inputDevices; d->code != 0; ++d) {
    printf("\n %-5s   - %-20s", d->switchText, d->description);
  }
  printf("\n");
}

void SelectDevices(int argc, char** argv) {
  graphicsDevice = 0;
  mouseDevice = 0;
  uint16_t inputBits = QueryMouse();

  // What a DOS command tail of these arguments alone would hold.
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (IsDeviceSwitchArg(argv[i])) text += std::string(" ") + argv[i];
  }
  if (text.size() > kTailLimit) text.resize(kTailLimit);
  if (text.empty()) {
    if (const char* meta = DosGetEnv("METAPARM")) text.assign(meta, strnlen(meta, kTailLimit));
  }
  std::string walk;
  // " /ab /c" becomes "/AB/C", so each switch is found by its slash alone.
  for (char c : text) {
    if (c != ' ') walk.push_back(static_cast<char>(toupper(static_cast<unsigned char>(c))));
  }

  // Each match overwrites the code, so the last switch of a kind wins.
  for (size_t at = walk.find('/'); at != std::string::npos; at = walk.find('/', at + 1)) {
    const char* here = walk.c_str() + at;
    if (here[1] == '?') {
      PrintDeviceListing();
      fflush(stdout);
      exit(0);
    }
    if (const GraphicsDevice* g = MatchSwitch(graphicsDevices, here)) graphicsDevice = g->code;
    if (const InputDevice* m = MatchSwitch(inputDevices, here)) mouseDevice = m->code;
  }

  if (graphicsDevice == 0) graphicsDevice = DetectGraphics(QueryGraphics());
  // A switch for one device leaves the other to detection.
  if (mouseDevice == 0) mouseDevice = DetectMouse(inputBits);

  const GraphicsDevice* g = FindCode(graphicsDevices, graphicsDevice);
  // Only a missing display ends the program; without a mouse the table's last row is printed and
  // start-up goes on.
  if (graphicsDevice == 0) {
    printf("%s\n", g->description);
    fflush(stdout);
    exit(1);
  }
  char colors[16];
  if (g->colors == 0) {
    snprintf(colors, sizeof colors, "monochrome");
  } else {
    snprintf(colors, sizeof colors, "%d color", g->colors);
  }
  printf("Display: %s, %dx%d %s\n", g->description, g->width, g->height, colors);
  printf("Mouse:   %s\n", FindCode(inputDevices, mouseDevice)->description);
  fflush(stdout);
}

int winit(int argc, char** argv) {
  SelectDevices(argc, argv);
  int status = InitGrafix(-static_cast<int>(graphicsDevice));
  if (status == 1) {
    fprintf(stderr, "atlas16: winit(): METAWNDO not installed\n");
    return 1;
  }
  if (status == 2) {
    fprintf(stderr, "atlas16: winit(): cannot get device type\n");
    return 2;
  }
  if (status == kGrafixNoMemory) {
    DosPerror("winit()");
    return status;
  }
  if (status != 0) {
    fprintf(stderr, "atlas16: winit(): %d returned from InitGrafix()\n", status);
    return status;
  }
  SetDisplay(kDisplayGraphics);
  // Read before the steps below, which clear the screen, limit the pointer and place the menu bar
  // by this rectangle.
  ScreenRect(&screenRect);
  ResetTextWindowPlacement();
  PenColor(uiPenColor);
  BackColor(uiBackColor);
  EraseRect(&screenRect);
  GetPort(&screenPort);
  lastImageName[0] = '\0';

  pointerX = 7;
  pointerY = 21;
  InitMouse(mouseDevice);
  MoveCursor(pointerX, pointerY);
  LimitMouse(&screenRect);
  // 13 high, like the title rectangles that BuildMenuBar lays over it.
  SetRect(&menuBarRect, screenRect.left, screenRect.top, screenRect.right, screenRect.top + 13);
  return 0;
}
