/*
 * Answers BIOS-style serial calls for four ports, each served by an attached PortDevice or else by
 * a HostPort on a host path. Calls that take a port number check its range first, then prefer the
 * device if there is one. Mapping a path drops the device, and attaching a device closes the host
 * descriptor. Host ports open on first use by a status or send call.
 */
#include "platform/bios/serial.h"

#include <sys/ioctl.h>
#include <termios.h>

#include "platform/bios/host_port.h"

namespace {

constexpr int kPorts = 4;
constexpr uint16_t kReady =
    kComTransmitEmpty | kComHoldingEmpty | kComDataSetReady | kComClearToSend;

HostPort ports[kPorts] = {{"/dev/ttyS0"}, {"/dev/ttyS1"}, {"/dev/ttyS2"}, {"/dev/ttyS3"}};
std::unique_ptr<PortDevice> devices[kPorts];

uint16_t FromDeviceState(DeviceState state) {
  switch (state) {
    case DeviceState::Ready:
      break;
    case DeviceState::NotReady:
      // Only data set ready is cleared: 0x6030 becomes 0x6010.
      return kReady & static_cast<uint16_t>(~kComDataSetReady);
    case DeviceState::Refused:
      return kReady | kComTimeout;
  }
  return kReady;
}

// Only reads the device's state: the line settings stay as the system set them.
uint16_t DeviceStatus(HostPort& port) {
  // The port must be open here. PortWritable may close it, so it is asked last, after both ioctl
  // calls have used this descriptor.
  int fd = port.fd;
  uint16_t status = 0;
  int lines;
  if (ioctl(fd, TIOCMGET, &lines) == 0) {
    if (lines & TIOCM_DSR) status |= kComDataSetReady;
    if (lines & TIOCM_CTS) status |= kComClearToSend;
    if (lines & TIOCM_CAR) status |= kComCarrier;
  } else {
    // No modem lines (a pseudo-terminal, /dev/null): no handshake to wait for.
    status |= kComDataSetReady | kComClearToSend;
  }
  int queued;
  // A device that cannot report its queue counts as drained; otherwise this bit would never be set
  // for it.
  if (ioctl(fd, TIOCOUTQ, &queued) < 0 || queued == 0) status |= kComTransmitEmpty;
  // The holding register is empty when the output queue takes another byte.
  if (PortWritable(port)) status |= kComHoldingEmpty;
  return status;
}

}  // namespace

void MapSerialPort(int port, std::string path) {
  if (port < 0 || port >= kPorts) return;
  if (path.empty()) path = "/dev/ttyS" + std::to_string(port);
  devices[port].reset();
  MapPort(ports[port], std::move(path));
}

void AttachSerialDevice(int port, std::unique_ptr<PortDevice> device) {
  if (port < 0 || port >= kPorts) return;
  // The path is kept, so attaching a null device hands the port back to it.
  ClosePort(ports[port]);
  devices[port] = std::move(device);
}

uint16_t SerialStatus(int port) {
  if (port < 0 || port >= kPorts) return kComTimeout;
  if (devices[port]) return FromDeviceState(devices[port]->State());
  HostPort& p = ports[port];
  if (!OpenPort(p)) return kComTimeout;
  if (p.kind == PortKind::Device) return DeviceStatus(p);
  // A FIFO whose reader is behind takes no byte now.
  return PortWritable(p) ? kReady : kReady & static_cast<uint16_t>(~kComHoldingEmpty);
}

uint16_t SerialSend(int port, uint8_t byte) {
  if (port < 0 || port >= kPorts) return kComTimeout;
  bool sent = devices[port] ? devices[port]->Take(byte) : WritePortByte(ports[port], byte);
  // The status read after a failed send may look ready, so the time-out bit is forced in: 0x6030
  // becomes 0xE030.
  if (!sent) return SerialStatus(port) | kComTimeout;
  return SerialStatus(port);
}

uint16_t SerialSendBlock(int port, const uint8_t* bytes, uint16_t count) {
  if (port < 0 || port >= kPorts) return 0;
  return devices[port] ? TakeBlock(*devices[port], bytes, count)
                       : WritePortBlock(ports[port], bytes, count);
}

uint16_t SerialEndJob(int port) {
  if (port < 0 || port >= kPorts) return kComTimeout;
  // A plain port holds no job, so it is neither opened nor asked.
  return devices[port] ? FromDeviceState(devices[port]->EndJob()) : kReady;
}

void CloseSerialPorts() {
  for (HostPort& p : ports) ClosePort(p);
  for (auto& device : devices) {
    if (device) device->DropJob();
  }
}
