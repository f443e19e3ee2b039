#pragma once

#include <cstdint>

// BIOS disk status codes of a one-sector read or write.
enum : uint8_t {
  kDiskOk = 0x00,
  kDiskWriteProtected = 0x03,
  kDiskNotReady = 0x80,
};

// drive 0 = A:, 1 = B:. The floppy drives are mapped directories (see platform/dos names):
// a missing one is not ready, one that cannot be written is write protected.
uint8_t DiskReadSector(int drive, uint8_t* sector512);
uint8_t DiskWriteSector(int drive, const uint8_t* sector512);
