#pragma once

#include <cstddef>
#include <cstdint>

// Display memory: up to four planes of bytesPerRow x height bytes, one bit per pixel per plane,
// bit 7 of a byte the leftmost pixel.
struct EgaGeometry {
  int width = 0;
  int height = 0;
  int planes = 0;
  int bytesPerRow = 0;
};

// Allocates cleared display memory for a mode; false, with the mode unchanged, when the memory
// cannot be had.
bool EgaSetMode(int width, int height, int planes);
const EgaGeometry& EgaMode();
uint8_t* EgaPlane(int plane);  // nullptr past the mode's planes
size_t EgaPlaneSize();

// Set by every write to display memory; a backend clears it when it presents.
bool EgaDirty();
void EgaMarkDirty();
void EgaClearDirty();

// Access through the registers, as a program on the hardware does it: writes go to every plane
// enabled in the Map Mask, reads come from the plane chosen by Read Map Select. Offsets are byte
// offsets into a plane; bytes past the plane's end are not written, and read as 0.
void EgaWrite(size_t offset, const uint8_t* src, size_t n);
void EgaRead(size_t offset, uint8_t* dst, size_t n);
