/*
 * Shows an opening notice, polls for its acknowledgement and takes it down, whether it is a Window
 * or a picture whose covered pixels are held in openingSave. OpeningPoll lowers openingState from
 * 2 to 1 by the clock, or to 0 at a press, and CloseOpening polls until either has happened.
 */
#include "ui/opening.h"

#include <algorithm>

#include "platform/bios/ticks.h"
#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "state/run.h"
#include "ui/read_event.h"

int16_t openingState = 2;
Window* openingWindow = nullptr;
OpeningSave openingSave{nullptr, {0, 0, 0, 0}};
Rect promptRect{0, 0, 0, 0};
const char* const openingLines[] = {"CANNOT FIND OPENING SCREEN", nullptr};

namespace {

constexpr const char* kPrompt1 = "Press RETURN or click the left";
constexpr const char* kPrompt2 = "mouse button to continue.";

void DrawCentred(const char* text, int x, int width, int baseline) {
  MoveTo(x + (width - StringWidth(text)) / 2, baseline);
  DrawString(text);
}

}  // namespace

void ShowOpening() {
  int promptW = std::max(StringWidth(kPrompt1), StringWidth(kPrompt2));
  int maxW = promptW;
  int n = 0;
  for (; openingLines[n]; ++n) maxW = std::max(maxW, StringWidth(openingLines[n]));

  // Centred on 320,182, the middle of the area below the menu bar of a 640 x 350 screen.
  int w = maxW + 30;
  // One empty row parts the lines from the prompts: with one line h is 86 and y is 139, so the
  // baselines fall at 164, 192 and 206.
  int h = (n + 3) * 14 + 30;
  int x = 320 - w / 2;
  int y = 182 - h / 2;
  openingWindow = wopen("CopyRight", x, y, w, h);
  // Set even when no Window opens, so CloseOpening still waits.
  openingState = 2;
  if (!openingWindow) return;

  HideCursor();
  FillRoundRect(&openingWindow->frame, 14, 14, kPatPen);
  TextMode(kTextInverse);
  for (int i = 0; i < n; ++i) DrawCentred(openingLines[i], x, w, y + i * 14 + 25);
  DrawCentred(kPrompt1, x, w, y + (n + 1) * 14 + 25);
  DrawCentred(kPrompt2, x, w, y + (n + 2) * 14 + 25);
  ShowCursor();
  SetRect(&promptRect, x + (w - promptW) / 2 - 4, y + (n + 1) * 14 + 4, x + (w + promptW) / 2 + 4,
          y + (n + 2) * 14 + 35);
}

void OpeningPoll() {
  // Once the screen is over no event is read here, which leaves the input to other readers.
  if (!openingWindow && !openingSave.pixels && openingState == 0) return;
  if (openingState > 1 && BiosTicks() > kOpeningMinTicks) openingState = 1;
  int16_t word = ReadEvent(&pointerX, &pointerY);
  if (word < 0) return;
  MoveCursor(pointerX, pointerY);
  if (!(word & 7)) return;  // typed characters read here are lost
  if (openingState != 0) {
    HideCursor();
    if (openingWindow) {
      // The box was filled with this same pattern, so filling again wipes out the prompt alone.
      FillRect(&promptRect, kPatPen);
    } else if (openingSave.pixels && promptRect.left >= 0) {
      FillRect(&promptRect, kPatBack);
    }
    ShowCursor();
  }
  openingState = 0;
}

void CloseOpening() {
  HideCursor();
  // runFlag goes when the run is ended from outside; the wait gives up then.
  while (openingState > 1 && runFlag) OpeningPoll();
  if (openingWindow) {
    wclose(openingWindow);
    openingWindow = nullptr;
  } else if (openingSave.pixels) {
    WriteImage(&openingSave.rect, openingSave.pixels);
    DosFree(openingSave.pixels);
    // Null also lets RefreshMenuBar draw again.
    openingSave.pixels = nullptr;
  }
  ShowCursor();
  openingState = 0;
}

// Puts nothing back on the screen; a Window still open remains in windowList for ResetWindows to
// close.
void ResetOpening() {
  openingState = 2;
  openingWindow = nullptr;
  DosFree(openingSave.pixels);
  openingSave = OpeningSave{nullptr, {0, 0, 0, 0}};
  promptRect = Rect{0, 0, 0, 0};
}
