#pragma once

#include <cstdint>
#include <string>

enum class PortKind {
  File,      // a regular file or FIFO, or a file that can be created: always ready
  Device,    // a character device: its status comes from the device
  Unusable,  // missing with nowhere to create it, a directory, ...
};

// A printer or serial port backed by a host path, opened on first use and kept open until
// closed.
struct HostPort {
  std::string path;
  int fd = -1;
  PortKind kind = PortKind::Unusable;
};

PortKind ClassifyPort(const std::string& path);
// Opens the port for writing if it is not open yet, without blocking (a file is appended to);
// false when it cannot be opened.
bool OpenPort(HostPort& port);
// True when the open port takes a byte now without blocking. A pipe whose reader has gone is
// closed, so that the next use opens it again (and finds it not ready until a reader is back).
bool PortWritable(HostPort& port);
// Writes one byte, waiting a moment when the device takes no more; false when it failed.
bool WritePortByte(HostPort& port, uint8_t byte);
// Writes as much of the block as the port takes now, without waiting; returns the bytes that
// went (0 when it failed or takes nothing now).
uint16_t WritePortBlock(HostPort& port, const uint8_t* bytes, uint16_t count);
void ClosePort(HostPort& port);
void MapPort(HostPort& port, std::string path);
