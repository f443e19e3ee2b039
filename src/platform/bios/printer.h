#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bios/port_device.h"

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
// LPTn is a device of the program's own (a virtual printer) from now on.
void AttachPrinterDevice(int port, std::unique_ptr<PortDevice> device);
// True when the host has the parallel port LPTn would use by default.
bool HostHasPrinterPort(int port);
uint8_t PrinterStatus(int port);
// Sends one byte; returns the status after it.
uint8_t PrinterWrite(int port, uint8_t byte);
// Sends as much of the block as the port takes now, without waiting or asking for its status;
// returns the bytes that went.
uint16_t PrinterWriteBlock(int port, const uint8_t* bytes, uint16_t count);
// The print job on the port is complete; returns the status once its device has it (a plain
// port is ready at once).
uint8_t PrinterEndJob(int port);
// Closes every port; a job that was not ended is dropped.
void ClosePrinterPorts();
