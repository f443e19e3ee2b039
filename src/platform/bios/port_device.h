#pragma once

#include <cstdint>

enum class DeviceState {
  Ready,
  NotReady,  // off line: no service, no destination, a stopped queue, a full spool
  Refused,   // the device would not take the job
};

// A printer behind a port that is no host device (the virtual printer). It takes a job's bytes
// while the port is in use and is told when the print job ends.
class PortDevice {
 public:
  virtual ~PortDevice() = default;
  // Asked before each block of bytes; the first question of a job may ask the host.
  virtual DeviceState State() = 0;
  // False when the device holds no more.
  virtual bool Take(uint8_t byte) = 0;
  // The print job is complete: hands the job over, and Ready once it went. A job that did not
  // go is kept, so that asking again retries it.
  virtual DeviceState EndJob() = 0;
  // Forgets a job that was not handed over.
  virtual void DropJob() = 0;
};

// Hands the device bytes until it holds no more; returns the bytes it took.
inline uint16_t TakeBlock(PortDevice& device, const uint8_t* bytes, uint16_t count) {
  uint16_t taken = 0;
  while (taken < count && device.Take(bytes[taken])) ++taken;
  return taken;
}
