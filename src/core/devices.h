#pragma once

#include <cstdint>

// Chooses and starts the display and the pointer. 0 on success; 1, 2 or the kit's status on
// failure. Ends the process itself after the device listing (0) and when no adapter is found (1).
int winit(int argc, char** argv);
// Fills graphicsDevice and mouseDevice from the device-switch arguments, METAPARM or detection
// and prints the choice, or prints the listing and ends the process.
void SelectDevices(int argc, char** argv);
// The device code that the kit's adapter bits detect as (0 = none).
uint16_t DetectGraphics(uint16_t c);
// The mouse device that the pointer hardware bits give (0 = none).
uint16_t DetectMouse(uint16_t bits);
void PrintDeviceListing();
