#pragma once

#include <cstdint>
#include <string>

// BIOS printer port status bits.
enum : uint8_t {
  kLptTimeout = 0x01,
  kLptIoError = 0x08,
  kLptSelected = 0x10,
  kLptOutOfPaper = 0x20,
  kLptAck = 0x40,
  kLptNotBusy = 0x80,
};

// port 0 = LPT1 .. 3 = LPT4. LPTn maps to a host device or file (default /dev/lp0..).
void MapPrinterPort(int port, std::string path);
uint8_t PrinterStatus(int port);
// Sends one byte; returns the status after it.
uint8_t PrinterWrite(int port, uint8_t byte);
void ClosePrinterPorts();
