#pragma once

#include <cstdint>

// The BIOS printer and serial services the port writers use; tests put a simulated device
// here. A port that is ready is handed the bytes in blocks; without the block services (or
// for what a block write leaves) they go one at a time, each after a status check.
struct PortDevices {
  uint8_t (*printerStatus)(int port);
  uint8_t (*printerWrite)(int port, uint8_t byte);
  uint16_t (*serialStatus)(int port);
  uint16_t (*serialSend)(int port, uint8_t byte);
  uint8_t (*printerEndJob)(int port);
  uint16_t (*serialEndJob)(int port);
  uint16_t (*printerWriteBlock)(int port, const uint8_t* bytes, uint16_t count);
  uint16_t (*serialSendBlock)(int port, const uint8_t* bytes, uint16_t count);
};

extern PortDevices portDevices;

// How long a port may stay busy for one byte before the user is asked (about 7.9 seconds).
inline constexpr int16_t kBusyTicks = 144;

// Output functions: the context is the open DosStream, or a pointer to an int16_t port index
// (0 = LPT1 or COM1 .. 3). They return the bytes written; fewer than count after a Cancel.
uint16_t WriteToFile(const void* data, uint16_t count, void* file);
uint16_t WriteToLpt(const void* data, uint16_t count, void* portIndex);
uint16_t WriteToCom(const void* data, uint16_t count, void* portIndex);

// The job on the port is complete. A device that hands jobs on (a virtual printer) does it
// now, and its problems are asked about as a byte's are; false when the user cancels.
bool EndLptJob(int16_t port);
bool EndComJob(int16_t port);

void ResetPortOutput();
