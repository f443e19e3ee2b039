#pragma once

#include <cstdint>
#include <string>

// BIOS serial port status: line status in the high byte, modem status in the low byte.
enum : uint16_t {
  kComTimeout = 0x8000,
  kComTransmitEmpty = 0x4000,
  kComHoldingEmpty = 0x2000,
  kComBreak = 0x1000,
  kComClearToSend = 0x0010,
  kComDataSetReady = 0x0020,
  kComCarrier = 0x0080,
};

// port 0 = COM1 .. 3 = COM4. COMn maps to a host device or file (default /dev/ttyS0..).
void MapSerialPort(int port, std::string path);
uint16_t SerialStatus(int port);
// Sends one byte; returns the status after it (kComTimeout set on failure).
uint16_t SerialSend(int port, uint8_t byte);
void CloseSerialPorts();
