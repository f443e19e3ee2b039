/*
 * Runs the modal dialog in which the user sets the print options before printing.
 * PrintOptionsDialog loads the settings, sizes and draws a window with one row per entry of
 * printOptions, and hands over to EventLoop, which calls the click handler of the row under the
 * pointer until Go, Cancel or the end of the run. The handlers change printOptions directly and
 * redraw their row. Row arrays and printOptions share one index, so a row's place, its Hotspot and
 * its option are found from the same number, and the Hotspot pointers are valid only while
 * printDialog is open.
 */
#include "print/options_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/backend.h"
#include "platform/dos/errors.h"
#include "platform/kit/kit.h"
#include "print/device_alerts.h"
#include "print/output_name.h"
#include "print/settings.h"
#include "print/settings_file.h"
#include "state/paths.h"
#include "state/run.h"
#include "state/screen.h"
#include "text/textitems.h"
#include "ui/alert.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/modal.h"
#include "ui/prompt.h"

int16_t rowY[kMaxOptionRows];
int16_t rowLabelX[kMaxOptionRows];
int16_t rowColonX[kMaxOptionRows];
int16_t rowValueX[kMaxOptionRows];
Hotspot* rowHotspot[kMaxOptionRows];
Window* printDialog = nullptr;

namespace {

constexpr int kRowHeight = 14;
constexpr int kMinDialogWidth = 450;
constexpr char kSeparator[] = " : ";
// Esc cancels the dialog as its Cancel button does, and closes an open choice list unchanged.
constexpr int kEscape = 27;

Hotspot* goButton = nullptr;
Hotspot* cancelButton = nullptr;

// The option must point into printOptions itself, not to a copy, because the row is the distance
// from its start.
int RowOf(const PrintOption* option) {
  return static_cast<int>(option - printOptions);
}

// The row of the option with this key, or -1.
int RowOfKey(const char* key) {
  const PrintOption* option = FindPrintOption(key);
  return option ? RowOf(option) : -1;
}

// Checked after each wait, so that the dialog and an open choice list both give way when the
// program is shutting down.
bool ModalEnded() {
  return !runFlag || HostQuitRequested();
}

void DrawAt(int x, int y, const char* text) {
  MoveTo(x, y);
  DrawString(text);
}

// Draws with the text mode in force, 4 pixels inside the row's Hotspot. A value that matches no
// choice draws nothing.
void DrawValue(int i) {
  const PrintOption& option = printOptions[i];
  if (IsTextOption(&option)) {
    DrawAt(rowValueX[i] + 4, rowY[i], static_cast<const char*>(option.data));
  } else if (const PrintChoice* c = CurrentChoice(&option)) {
    DrawAt(rowValueX[i] + 4, rowY[i], c->label);
  }
}

// Lays the grey pattern over what is already drawn. It leaves the replace operation and the pen
// pattern set, whatever was in force before.
void GreyArea(const Rect* r) {
  RasterOp(kOpOr);
  PenPattern(kPatGrey);
  PaintRect(r);
  RasterOp(kOpReplace);
  PenPattern(kPatPen);
}

// Buttons are 27 pixels high, so 14 below the top is about the middle.
void PointAt(const Hotspot* h) {
  pointerX = static_cast<int16_t>(h->rect.left + 4);
  pointerY = static_cast<int16_t>(h->rect.top + 14);
}

// A rounded button right-aligned at x on the dialog's button band.
Hotspot* MakeButton(const char* name, const char* measure, const char* label, int x, int bottom) {
  Rect r;
  // The width comes from measure, which has trailing spaces that label lacks, so the text gets
  // equal room on both sides.
  SetRect(&r, x - StringWidth(measure), bottom - 35, x, bottom - 8);
  Hotspot* h = NewHotspot(name, printDialog, &r);
  if (!h) return nullptr;
  h->enter = ButtonEnter;
  h->leave = ButtonLeave;
  DrawAt(r.left, bottom - 16, label);
  PenColor(uiBackColor);
  FrameRoundRect(&r, 16, 16);
  PenColor(uiPenColor);
  return h;
}

void CloseDialog() {
  // The current Hotspot is left while its window still exists. Afterwards every pointer kept here
  // is cleared, since RedrawOutputName and the row functions use null to tell that there is
  // nothing to draw on.
  LeaveCurrent();
  wclose(printDialog);
  printDialog = nullptr;
  goButton = cancelButton = nullptr;
  std::fill(std::begin(rowHotspot), std::end(rowHotspot), nullptr);
}

void DrawCloseBox(int left, int top) {
  Rect box;
  SetRect(&box, left + 1, top + 1, left + 14, top + 14);
  Hotspot* close = NewHotspot("CLOSE", printDialog, &box);
  // Without memory for the Hotspot the box is not drawn either; the dialog still works through its
  // Cancel button and Esc.
  if (!close) return;
  close->enter = HighlightSpot;
  close->leave = UnhighlightSpot;
  InsetRect(&box, 2, 2);
  FillRect(&box, kPatBack);
  InsetRect(&box, 3, 3);
  FillRect(&box, kPatPen);
  RasterOp(kOpNotReplace);
  MoveTo(left + 15, top + 1);
  LineTo(left + 15, top + 14);
}

// Measures every option; returns the dialog's width.
int MeasureOptions(int s) {
  int labelW = 0;
  int valueW = 0;
  for (PrintOption* o = printOptions; o->label; ++o) {
    if (IsTextOption(o)) {
      // A text option keeps its width in characters as a negative value: -20 with a space 8 pixels
      // wide reserves 160 pixels.
      o->valueWidth = static_cast<int16_t>(-o->value * s);
    } else {
      int widest = 0;
      for (const PrintChoice* c = static_cast<const PrintChoice*>(o->data); c->label; ++c) {
        widest = std::max(widest, StringWidth(c->label));
      }
      o->valueWidth = static_cast<int16_t>(widest);
    }
    labelW = std::max(labelW, StringWidth(o->label));
    // The 8 extra pixels hold the 4-pixel indent of the value and the edge of its Hotspot.
    valueW = std::max(valueW, o->valueWidth + 8);
  }
  return std::max(valueW + StringWidth(kSeparator) + labelW + 2 * s, kMinDialogWidth);
}

// Gives the same widest label that MeasureOptions found, so that the separators line up in one
// column.
int LabelWidth() {
  int w = 0;
  for (const PrintOption* o = printOptions; o->label; ++o) w = std::max(w, StringWidth(o->label));
  return w;
}

void DrawRows(int left, int top, int s) {
  int labelW = LabelWidth();
  // Rows past kMaxOptionRows are not drawn, because the row arrays have no place for them.
  for (int i = 0; printOptions[i].label && i < kMaxOptionRows; ++i) {
    PrintOption& o = printOptions[i];
    int x = left + s;
    rowLabelX[i] = static_cast<int16_t>(x);
    rowColonX[i] = static_cast<int16_t>(x + labelW);
    rowValueX[i] = static_cast<int16_t>(x + labelW + StringWidth(kSeparator));
    rowY[i] = static_cast<int16_t>(top + 26 + kRowHeight * i);
    DrawAt(rowLabelX[i], rowY[i], o.label);
    DrawAt(rowColonX[i], rowY[i], kSeparator);
    Rect r;
    // Each Hotspot is 13 pixels high in rows 14 apart, so neighbours do not overlap. valueWidth
    // must already have been set by MeasureOptions.
    SetRect(&r, rowValueX[i], rowY[i] - 10, rowValueX[i] + o.valueWidth + 7, rowY[i] + 3);
    rowHotspot[i] = NewHotspot(o.key, printDialog, &r);
    // A row whose Hotspot could not be made is still drawn but cannot be clicked; the functions
    // that use rowHotspot later test for null.
    if (rowHotspot[i]) {
      rowHotspot[i]->enter = HighlightSpot;
      rowHotspot[i]->leave = HighlightSpot;
      rowHotspot[i]->click = o.onClick;
    }
    // With no text items the option is forced to kNoText before its value is drawn, so the row
    // shows what will be used.
    if (strcmp(o.key, "TEXT") == 0 && textItemCount == 0) o.value = kNoText;
    DrawValue(i);
  }
}

// Returns 0 for Go and -1 for every other way out, and closes the dialog on each of them.
int16_t EventLoop() {
  for (;;) {
    int16_t e = ModalWait(printDialog, false);
    if (ModalEnded()) {
      HideCursor();
      CloseDialog();
      return -1;
    }
    // The low byte of the event holds the buttons and the high byte the key. A click away from any
    // Hotspot falls through to the key switch.
    if ((e & 0xFF) && curHotspot) {
      char name[kHotspotNameLength + 1];
      HotspotName(curHotspot, name);
      if (strcmp(name, "ABORT") == 0 || strcmp(name, "CLOSE") == 0) {
        HideCursor();
        CloseDialog();
        return -1;
      }
      if (strcmp(name, "START") == 0) {
        HideCursor();
        LeaveCurrent();
        // Settings are written only on Go, and only when a settings file is known. Cancel writes
        // nothing, but it does not undo choices already stored in printOptions.
        if (settingsPath[0]) WritePrintSettings(settingsPath);
        CloseDialog();
        return 0;
      }
      if (curHotspot->click) curHotspot->click(curHotspot, static_cast<int16_t>(e & 0xFF));
      continue;
    }
    // Upper-casing makes g and G alike. The letters only move the pointer onto a button and do not
    // press it.
    switch (toupper((e >> 8) & 0xFF)) {
      case 'G':
        PointAt(goButton);
        break;
      case 'C':
        PointAt(cancelButton);
        break;
      case kEscape:
        HideCursor();
        CloseDialog();
        return -1;
      default:
        break;
    }
  }
}

}  // namespace

int16_t PrintOptionsDialog() {
  int16_t status = PrepareSettings();
  // A status other than 0 is passed on before any window is opened.
  if (status != 0) return status;

  // The width of a space is the unit for margins and for the widths of text options.
  int s = StringWidth(" ");
  int w = MeasureOptions(s);
  int n = 0;
  while (printOptions[n].label) ++n;
  // The 65 pixels beyond the rows hold the title above and the hint and buttons below: ten rows
  // give a height of 205.
  int h = kRowHeight * n + 65;
  int left = (screenRect.right - w) / 2;
  int top = (screenRect.bottom - h) / 2;
  int right = left + w - 1;
  int bottom = top + h - 1;
  printDialog = wopen("Print_Options", left, top, w, h);
  if (!printDialog) {
    char message[96];
    snprintf(message, sizeof message, "wopen(\"%s\",...): %s", "Print_Options",
             DosErrorText(dosErrno));
    LeaveCurrent();
    printAlerts.ok(message);
    return -1;
  }

  Rect frame = printDialog->frame;
  // Erasing the whole frame and filling it one pixel further in leaves a thin border; the text
  // that follows is inverse because it lies on the filled area.
  EraseRect(&frame);
  InsetRect(&frame, 1, 1);
  FillRect(&frame, kPatPen);
  TextMode(kTextInverse);
  DrawCloseBox(left, top);
  DrawAt(left + 24, top + 11, "Print Options");
  RasterOp(kOpNotReplace);
  MoveTo(left, top + 15);
  LineTo(right, top + 15);
  RasterOp(kOpReplace);

  DrawRows(left, top, s);
  // Rows can be disabled only after DrawRows, which sets the coordinates and Hotspots that the
  // greying needs.
  if (textItemCount == 0) DisableOptionRow(RowOfKey("TEXT"));
  const PrintOption* dest = FindPrintOption("DEST");
  if (dest && dest->value != kDestDisk) DisableOptionRow(RowOfKey("PRTPATH"));
  ComposeOutputName(nullptr);

  goButton = MakeButton("START", "   Go   ", "   Go", right - 2 * s, bottom);
  if (goButton) {
    // Cancel is placed to the left of Go, so it can be made only once Go exists.
    cancelButton = MakeButton("ABORT", "  Cancel  ", "  Cancel", goButton->rect.left - s, bottom);
  }
  // A dialog without both buttons is closed again and reported as cancelled.
  if (!goButton || !cancelButton) {
    CloseDialog();
    return -1;
  }
  // The pointer starts on Go, so the settings can be accepted without moving it.
  PointAt(goButton);
  DrawAt(left + 18, bottom - 29, " To change options, click on");
  DrawAt(left + 18, bottom - 15, "the values you want to change.");
  CursorStyle(kCursorArrow);
  ShowCursor();
  return EventLoop();
}

namespace {

// The option whose sub-option menu the Hotspot named name opens, and in *blocked the choice
// kinds that the other options' current choices rule out.
PrintOption* MenuTarget(const char* name, uint16_t* blocked) {
  PrintOption* target = nullptr;
  *blocked = 0;
  for (PrintOption* o = printOptions; o->label; ++o) {
    // Compares at most the length of a Hotspot name, so option keys have to differ within that
    // many characters.
    if (strncmp(o->key, name, kHotspotNameLength) == 0) {
      // The target's own current choice is left out of the mask, so that it cannot block its
      // alternatives.
      target = o;
    } else if (const PrintChoice* c = CurrentChoice(o)) {
      *blocked |= c->kinds;
    }
  }
  return target;
}

// Opens the list of the k choices over the value at h, the current choice on h's row; a
// blocked choice is greyed and gets no Hotspot. Null when memory runs out.
Window* OpenChoiceList(const Hotspot* h, const PrintOption* target, const PrintChoice* choices,
                       int k, int current, uint16_t blocked) {
  int width = target->valueWidth + 17;
  int height = kRowHeight * k + 10;
  int left = h->rect.left - 5;
  // Shifts the list up so that the current choice covers the value: its baseline is top + 15 + 14
  // * current, which is h->rect.top + 10, exactly where the row draws its value.
  int top = h->rect.top - 5 - kRowHeight * current;
  Window* list = wopen("SubOption", left, top, width, height);
  if (!list) return nullptr;
  Rect frame = list->frame;
  FillRect(&frame, kPatBack);
  InsetRect(&frame, 1, 1);
  FrameRect(&frame);
  PenState saved;
  SavePenState(&saved);
  TextMode(kTextNormal);
  RasterOp(kOpNotAnd);
  PenPattern(kPatGrey);
  for (int i = 0; i < k; ++i) {
    int y = top + 15 + kRowHeight * i;
    Rect row;
    SetRect(&row, left + 5, y - 10, left + width - 6, y + 3);
    DrawAt(left + 9, y, choices[i].label);
    // One shared bit is enough: kinds 3 is ruled out by a mask of 1, while a choice with kinds 0
    // is never ruled out.
    if (choices[i].kinds & blocked) {
      PaintRect(&row);
      continue;
    }
    char index[12];
    // The index becomes the Hotspot's name, which ChooseFromList turns back into a number.
    snprintf(index, sizeof index, "%d", i);
    if (Hotspot* item = NewHotspot(index, list, &row)) {
      item->enter = HighlightSpot;
      item->leave = UnhighlightSpot;
    }
  }
  // The pen state is saved before the list changes the text mode and restored here, so that the
  // handlers go on drawing in the dialog's inverse text.
  RestorePenState(&saved);
  RasterOp(kOpReplace);
  PenPattern(kPatPen);
  return list;
}

// The index of the row clicked in the list, or -1 when the pointer leaves it, Esc is typed or
// the run ends.
int ChooseFromList(Window* list) {
  for (;;) {
    int16_t e = ModalWait(list, true);
    // Tested before the click, so a click made outside the list closes it without choosing.
    if (curWindow != list || ModalEnded() || ((e >> 8) & 0xFF) == kEscape) return -1;
    if ((e & 0xFF) && curHotspot) {
      char name[kHotspotNameLength + 1];
      HotspotName(curHotspot, name);
      return atoi(name);
    }
  }
}

}  // namespace

// Finds the option by the name of its Hotspot, lets the user pick from a list over the value, and
// stores the choice at once. The list runs its own wait loop, so the choice is settled when this
// returns.
int16_t SubOptionMenu(Hotspot* h, int16_t) {
  char name[kHotspotNameLength + 1];
  HotspotName(h, name);
  uint16_t blocked = 0;
  PrintOption* target = MenuTarget(name, &blocked);
  if (!target || IsTextOption(target)) return 0;
  const PrintChoice* choices = static_cast<const PrintChoice*>(target->data);
  int k = 0;
  int current = -1;
  for (; choices[k].label; ++k) {
    if (choices[k].value == target->value) current = k;
  }
  // A value that matches no choice has no row to line the list up with, so no list opens.
  if (current < 0) return 0;

  // Takes the highlight off the value before the list covers it.
  LeaveCurrent();
  HideCursor();
  Window* list = OpenChoiceList(h, target, choices, k, current, blocked);
  if (!list) {
    ShowCursor();
    return 0;
  }
  ShowCursor();
  int chosen = ChooseFromList(list);
  HideCursor();
  LeaveCurrent();
  wclose(list);

  // Rejects the -1 of a list closed without a choice, leaving value and row as they were.
  if (chosen >= 0 && chosen < k) {
    target->value = choices[chosen].value;
    FillRect(&h->rect, kPatPen);
    DrawAt(h->rect.left + 4, h->rect.top + 10, choices[chosen].label);
  }
  ComposeOutputName(nullptr);
  ShowCursor();
  return 0;
}

// Lets the user pick the destination, then brings the file name row into line: enabled for disk,
// disabled for anything else.
int16_t OnDestinationClick(Hotspot* h, int16_t buttons) {
  PrintOption* dest = FindPrintOption("DEST");
  PrintOption* path = FindPrintOption("PRTPATH");
  if (!dest || !path) return 0;
  SubOptionMenu(h, buttons);
  Hotspot* row = rowHotspot[RowOf(path)];
  if (!row) return 0;
  // The row is changed only when its state differs from the one needed, so picking the same
  // destination again causes no redrawing.
  bool disabled = HotspotDisabled(row);
  if (dest->value == kDestDisk && disabled) EnableOptionRow(RowOf(path));
  if (dest->value != kDestDisk && !disabled) DisableOptionRow(RowOf(path));
  return 0;
}

int16_t OnFilenameClick(Hotspot* h, int16_t) {
  char name[kHotspotNameLength + 1];
  PrintOption* option = FindPrintOption(HotspotName(h, name));
  if (!option) return 0;
  HideCursor();
  char title[kHotspotNameLength + 3];
  snprintf(title, sizeof title, "%s: ", option->label);
  // A null answer from the prompt leaves the output name unchanged.
  if (const char* text = prompt(title, outputName)) {
    char typed[kOutputNameLength + 1];
    // Longer input is cut to kOutputNameLength, which leaves room for the terminating NUL in
    // typed.
    size_t n = strnlen(text, kOutputNameLength);
    for (size_t i = 0; i < n; ++i) {
      // Brings the name into DOS form: out/map.tif becomes OUT\MAP.TIF.
      char c = text[i] == '/' ? '\\' : text[i];
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which characters above 127 can have.
      typed[i] = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    typed[n] = '\0';
    ComposeOutputName(typed);
  }
  ShowCursor();
  return 0;
}

void DisableOptionRow(int i) {
  // The range test also lets callers pass the -1 that RowOfKey gives for an unknown key.
  if (i < 0 || i >= kMaxOptionRows || !rowHotspot[i]) return;
  HideCursor();
  // The row must not stay current while it is greyed, or its highlight would be mixed into the
  // greyed picture.
  if (rowHotspot[i] == curHotspot) LeaveCurHotspot();
  Rect r;
  // Covers the row from its label to the end of its value, a wider area than the Hotspot.
  SetRect(&r, rowLabelX[i], rowY[i] - 10, rowValueX[i] + printOptions[i].valueWidth + 8,
          rowY[i] + 3);
  GreyArea(&r);
  rowHotspot[i]->flags |= kHotspotDisabled;
  ShowCursor();
}

void EnableOptionRow(int i) {
  if (i < 0 || i >= kMaxOptionRows || !rowHotspot[i]) return;
  HideCursor();
  // Draws label, separator and current value again over the greyed row, then clears the flag that
  // DisableOptionRow set.
  DrawAt(rowLabelX[i], rowY[i], printOptions[i].label);
  DrawAt(rowColonX[i], rowY[i], kSeparator);
  DrawValue(i);
  rowHotspot[i]->flags &= static_cast<uint16_t>(~kHotspotDisabled);
  ShowCursor();
}

// Shows outputName in the file name row. Without an open dialog or a Hotspot for the row it does
// nothing, so it can be called at any time.
void RedrawOutputName() {
  const PrintOption* option = FindPrintOption("PRTPATH");
  if (!printDialog || !option) return;
  int i = RowOf(option);
  Hotspot* h = rowHotspot[i];
  if (!h) return;
  HideCursor();
  if (h == curHotspot) LeaveCurHotspot();
  // Sets inverse text itself, so the result does not depend on the text mode the caller left.
  TextMode(kTextInverse);
  FillRect(&h->rect, kPatPen);
  DrawAt(rowValueX[i] + 4, rowY[i], outputName);
  // The fill has wiped out the grey of a disabled row, so it is laid over the new name again.
  if (HotspotDisabled(h)) GreyArea(&h->rect);
  ShowCursor();
}

// Only forgets the pointers; unlike CloseDialog it does not close the window, so an open dialog
// has to be ended some other way.
void ResetOptionsDialog() {
  printDialog = nullptr;
  goButton = cancelButton = nullptr;
  std::fill(std::begin(rowHotspot), std::end(rowHotspot), nullptr);
}
