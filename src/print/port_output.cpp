/*
 * Sends print bytes to an open DOS stream or to a parallel or serial port, and returns a short
 * count when the user cancels. The port writers go through the portDevices table: they read the
 * status, offer a ready port the rest of the data as a block, and fall back to single bytes held
 * by WaitLpt or WaitCom until the port is ready. Those waits turn a fault or a long busy spell
 * into a Retry or Cancel question, and the end-of-job functions share them.
 */
#include "print/port_output.h"

#include <cstdio>

#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/bios/ticks.h"
#include "platform/dos/stream.h"
#include "print/device_alerts.h"

namespace {

// The order must follow the fields of PortDevices: the status and end-job entries of one port kind
// have the same signature, so a swap would still compile.
constexpr PortDevices kBiosPorts = {PrinterStatus,     PrinterWrite,   SerialStatus,
                                    SerialSend,        PrinterEndJob,  SerialEndJob,
                                    PrinterWriteBlock, SerialSendBlock};

constexpr uint8_t kLptReadyMask = kLptTimeout | kLptIoError | kLptOutOfPaper | kLptNotBusy;
constexpr uint16_t kComReadyMask =
    kComTimeout | kComHoldingEmpty | kComBreak | kComDataSetReady | kComClearToSend;
// Ready means all three of these bits are set while time-out and break, which are in the mask but
// not here, are clear.
constexpr uint16_t kComReady = kComHoldingEmpty | kComDataSetReady | kComClearToSend;

// The format needs exactly one %d; it receives the port counted from 1, so index 0 shows as LPT1
// or COM1.
bool Retry(const char* format, int16_t port) {
  char message[48];
  snprintf(message, sizeof message, format, port + 1);
  return printAlerts.choice(message) == kAlertRetry;
}

// The message for a parallel port that is not ready, or none while it is only busy and the
// wait has not run out.
const char* LptProblem(uint8_t status, uint32_t waited) {
  if (status & kLptTimeout) return "LPT%d not ready; device timeout";
  if (status & kLptIoError) return "LPT%d: I/O error";
  if (status & kLptOutOfPaper) return "LPT%d not ready";
  // A wait of 144 ticks still passes silently; 145 raises the question.
  return waited <= static_cast<uint32_t>(kBusyTicks) ? nullptr : "LPT%d is busy\n";
}

// Waits until the parallel port takes a byte; false when the user cancels.
bool WaitLpt(int16_t port, uint8_t status) {
  bool timing = false;
  uint32_t start = 0;
  while ((status & kLptReadyMask) != kLptNotBusy) {
    uint32_t now = BiosTicks();
    if (!timing) start = now;
    timing = true;
    if (const char* problem = LptProblem(status, now - start)) {
      if (!Retry(problem, port)) return false;
      // Retry restarts the count, so a port that is still busy gets a full new wait before the
      // next question.
      timing = false;
    } else {
      BiosIdle();
    }
    status = portDevices.printerStatus(port);
  }
  return true;
}

// Null inside WaitCom's loop means that only the holding register is still full, which is plain
// busyness and is left to the time count.
const char* ComProblem(uint16_t status) {
  if (status & kComBreak) return "COM%d: BREAK detected";
  if (!(status & kComDataSetReady)) return "COM%d: not READY";
  if (!(status & kComClearToSend)) return "COM%d: not CLEAR TO SEND";
  if (status & kComTimeout) return "COM%d: timed out";
  return nullptr;
}

bool WaitCom(int16_t port, uint16_t status) {
  bool timing = false;
  uint16_t start = 0;
  while ((status & kComReadyMask) != kComReady) {
    uint16_t now = static_cast<uint16_t>(BiosTicks());
    if (!timing) start = now;
    timing = true;
    if (const char* problem = ComProblem(status)) {
      // The time count goes on across these.
      if (!Retry(problem, port)) return false;
    } else if (static_cast<int16_t>(now - start) > kBusyTicks) {
      if (!Retry("COM%d: busy for too long", port)) return false;
      timing = false;
    } else {
      BiosIdle();
    }
    status = portDevices.serialStatus(port);
  }
  return true;
}

}  // namespace

PortDevices portDevices = kBiosPorts;

uint16_t WriteToFile(const void* data, uint16_t count, void* file) {
  return static_cast<uint16_t>(DosFwrite(data, 1, count, static_cast<DosStream*>(file)));
}

uint16_t WriteToLpt(const void* data, uint16_t count, void* portIndex) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  int16_t port = *static_cast<const int16_t*>(portIndex);
  uint16_t i = 0;
  while (i < count) {
    uint8_t status = portDevices.printerStatus(port);
    if (portDevices.printerWriteBlock && (status & kLptReadyMask) == kLptNotBusy) {
      uint16_t sent = portDevices.printerWriteBlock(port, bytes + i, count - i);
      i = static_cast<uint16_t>(i + sent);
      // After a partial block the status is read afresh: with 60 of 100 bytes taken, the next
      // round offers the other 40. A block of 0 falls through to the single byte, so the loop
      // cannot spin here.
      if (sent > 0) continue;
    }
    // One byte, waited for; a byte the device did not take (its time-out bit comes back) is
    // sent again.
    do {
      // Bytes before i were taken, so i is below count and the caller sees a failure.
      if (!WaitLpt(port, status)) return i;
      status = portDevices.printerWrite(port, bytes[i]);
    } while (status & kLptTimeout);
    ++i;
  }
  return count;
}

uint16_t WriteToCom(const void* data, uint16_t count, void* portIndex) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  int16_t port = *static_cast<const int16_t*>(portIndex);
  uint16_t i = 0;
  while (i < count) {
    uint16_t status = portDevices.serialStatus(port);
    if (portDevices.serialSendBlock && (status & kComReadyMask) == kComReady) {
      uint16_t sent = portDevices.serialSendBlock(port, bytes + i, count - i);
      i = static_cast<uint16_t>(i + sent);
      if (sent > 0) continue;
    }
    do {
      if (!WaitCom(port, status)) return i;
      status = portDevices.serialSend(port, bytes[i]);
    } while (status & kComTimeout);
    ++i;
  }
  return count;
}

bool EndLptJob(int16_t port) {
  // Readiness after a wait is not enough: the end-job call is repeated until its own status comes
  // back ready.
  for (;;) {
    uint8_t status = portDevices.printerEndJob(port);
    if ((status & kLptReadyMask) == kLptNotBusy) return true;
    if (!WaitLpt(port, status)) return false;
  }
}

bool EndComJob(int16_t port) {
  for (;;) {
    uint16_t status = portDevices.serialEndJob(port);
    if ((status & kComReadyMask) == kComReady) return true;
    if (!WaitCom(port, status)) return false;
  }
}

void ResetPortOutput() {
  portDevices = kBiosPorts;
}
