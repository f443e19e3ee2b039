#include "platform/bios/printer.h"

#include <sys/ioctl.h>
#include <sys/stat.h>

#include "platform/bios/host_port.h"

// A browser has no printer device to ask for its lines.
#if __has_include(<linux/lp.h>)
#include <linux/lp.h>
#define ATLAS16_PRINTER_LINES 1
#endif

namespace {

constexpr int kPorts = 4;
constexpr uint8_t kReady = kLptNotBusy | kLptSelected;
constexpr uint8_t kNotReady = kLptTimeout | kLptIoError;

HostPort ports[kPorts] = {{"/dev/lp0"}, {"/dev/lp1"}, {"/dev/lp2"}, {"/dev/lp3"}};
std::unique_ptr<PortDevice> devices[kPorts];

std::string DefaultPath(int port) {
  return "/dev/lp" + std::to_string(port);
}

uint8_t FromDeviceState(DeviceState state) {
  switch (state) {
    case DeviceState::Ready:
      break;
    case DeviceState::NotReady:
      return kLptSelected | kLptOutOfPaper;
    case DeviceState::Refused:
      return kLptSelected | kLptIoError;
  }
  return kReady;
}

#ifdef ATLAS16_PRINTER_LINES
// The kernel reports the port's status lines as they are wired; the BIOS turns the
// active-low ones (acknowledge, error) into bits that are set when the condition holds.
uint8_t FromLineStatus(int lines) {
  uint8_t status = 0;
  if (lines & LP_PBUSY) status |= kLptNotBusy;
  if (!(lines & LP_PACK)) status |= kLptAck;
  if (lines & LP_POUTPA) status |= kLptOutOfPaper;
  if (lines & LP_PSELECD) status |= kLptSelected;
  if (!(lines & LP_PERRORP)) status |= kLptIoError;
  return status;
}
#endif

}  // namespace

void MapPrinterPort(int port, std::string path) {
  if (port < 0 || port >= kPorts) return;
  if (path.empty()) path = DefaultPath(port);
  devices[port].reset();
  MapPort(ports[port], std::move(path));
}

void AttachPrinterDevice(int port, std::unique_ptr<PortDevice> device) {
  if (port < 0 || port >= kPorts) return;
  ClosePort(ports[port]);
  devices[port] = std::move(device);
}

bool HostHasPrinterPort(int port) {
  struct stat st;
  return stat(DefaultPath(port).c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

uint8_t PrinterStatus(int port) {
  if (port < 0 || port >= kPorts) return kNotReady;
  if (devices[port]) return FromDeviceState(devices[port]->State());
  HostPort& p = ports[port];
  if (!OpenPort(p)) return kNotReady;
  uint8_t status = kReady;
#ifdef ATLAS16_PRINTER_LINES
  // A character device that is no printer (a terminal, /dev/null) has no status lines.
  int lines;
  if (p.kind == PortKind::Device && ioctl(p.fd, LPGETSTATUS, &lines) == 0) {
    status = FromLineStatus(lines);
  }
#endif
  // A device or pipe that would block takes no byte now: busy.
  if (!PortWritable(p)) status &= static_cast<uint8_t>(~kLptNotBusy);
  return status;
}

uint8_t PrinterWrite(int port, uint8_t byte) {
  if (port < 0 || port >= kPorts) return kNotReady;
  // The time-out bit says that the byte did not go.
  bool sent = devices[port] ? devices[port]->Take(byte) : WritePortByte(ports[port], byte);
  if (!sent) return PrinterStatus(port) | kLptTimeout;
  return PrinterStatus(port);
}

uint16_t PrinterWriteBlock(int port, const uint8_t* bytes, uint16_t count) {
  if (port < 0 || port >= kPorts) return 0;
  return devices[port] ? TakeBlock(*devices[port], bytes, count)
                       : WritePortBlock(ports[port], bytes, count);
}

uint8_t PrinterEndJob(int port) {
  if (port < 0 || port >= kPorts) return kNotReady;
  return devices[port] ? FromDeviceState(devices[port]->EndJob()) : kReady;
}

void ClosePrinterPorts() {
  for (HostPort& p : ports) ClosePort(p);
  for (auto& device : devices) {
    if (device) device->DropJob();
  }
}
