#pragma once

#include <cstdint>

#include "platform/kit/rect.h"

// Pointer hardware bits: 1 serial port COM1, 2 COM2, 0x10 bus mouse, 0x20 resident mouse driver.
uint16_t QueryMouse();
// Installs a pointer device (0 = none: ReadMouse then never reports). Returns 0.
int InitMouse(int device);
// Returns the buttons (bit 0 left, 1 right, 2 middle) and updates x, y when the device has
// something new since the last read; otherwise a negative value and x, y unchanged.
int16_t ReadMouse(int16_t* x, int16_t* y);
// The buttons of the last report ReadMouse returned: those the program has seen down.
int16_t MouseButtons();
void LimitMouse(const Rect* r);
void StopMouse();
int MouseDevice();

// For backends: a report from the device (position in screen coordinates, buttons down).
// Reports of motion alone are merged; button changes are kept in order, the latest 32 of
// them. Without an installed device reports are dropped.
void PostMouseReport(int x, int y, int buttons);
bool MouseReportPending();
// A turn of the wheel by this many notches (positive towards the user), at the device's
// position with its buttons; kept in order with the other reports.
void PostMouseWheel(int notches);
// The wheel's notches in the report ReadMouse returned last; 0 when it read none or another.
int MouseWheel();
// The device's position: the last report's (clamped once read), or where MoveCursor put the
// pointer. Backends post button changes there. Moving it away from where the program last read
// it gives that position to the reports still queued.
void SetMousePosition(int x, int y);
void MousePosition(int16_t* x, int16_t* y);
void ResetMouse();
