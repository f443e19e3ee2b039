#pragma once

#include <cstdint>

#include "ui/hotspot.h"
#include "ui/window.h"

inline constexpr int kMaxOptionRows = 16;

// Row geometry of the open dialog (screen coordinates; rowY is the text baseline).
extern int16_t rowY[kMaxOptionRows];
extern int16_t rowLabelX[kMaxOptionRows];
extern int16_t rowColonX[kMaxOptionRows];
extern int16_t rowValueX[kMaxOptionRows];
extern Hotspot* rowHotspot[kMaxOptionRows];
// The dialog's Window while it is open.
extern Window* printDialog;

// 0 when the user chose Go (the settings file written); -1 on Cancel, the close box, or when
// the dialog cannot be built.
int16_t PrintOptionsDialog();
// Click handlers of the value Hotspots.
int16_t SubOptionMenu(Hotspot* h, int16_t buttons);
int16_t OnDestinationClick(Hotspot* h, int16_t buttons);
int16_t OnFilenameClick(Hotspot* h, int16_t buttons);
void DisableOptionRow(int i);
void EnableOptionRow(int i);
// Draws outputName into the Filename row when the dialog is open.
void RedrawOutputName();

void ResetOptionsDialog();
