#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bios/port_device.h"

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
// COMn is a device of the program's own (a virtual printer) from now on.
void AttachSerialDevice(int port, std::unique_ptr<PortDevice> device);
uint16_t SerialStatus(int port);
// Sends one byte; returns the status after it (kComTimeout set on failure).
uint16_t SerialSend(int port, uint8_t byte);
// Sends as much of the block as the port takes now, without waiting or asking for its status;
// returns the bytes that went.
uint16_t SerialSendBlock(int port, const uint8_t* bytes, uint16_t count);
// The print job on the port is complete; returns the status once its device has it.
uint16_t SerialEndJob(int port);
// Closes every port; a job that was not ended is dropped.
void CloseSerialPorts();
