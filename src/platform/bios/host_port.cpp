#include "platform/bios/host_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/dos/file.h"

namespace {

// How long one byte may wait for a full device or pipe. The writers ask for the status before
// each block, and a device that takes nothing shows as busy there, so this wait is rarely met.
constexpr int kWriteWaitMs = 50;

std::string ParentDir(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A reader that goes away makes a write fail with EPIPE, a device fault the user is asked
// about, instead of the signal that would end the program.
void WritesFailOnBrokenPipe() {
  static const bool ignored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

}  // namespace

PortKind ClassifyPort(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) return PortKind::File;
    if (S_ISCHR(st.st_mode)) return PortKind::Device;
    return PortKind::Unusable;
  }
  if (errno != ENOENT) return PortKind::Unusable;
  std::string dir = ParentDir(path);
  if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), W_OK) == 0) {
    return PortKind::File;
  }
  return PortKind::Unusable;
}

bool OpenPort(HostPort& port) {
  if (port.fd >= 0) return true;
  // Non-blocking, so that neither a device that is off nor a FIFO without a reader can hang
  // the program; a file is appended to.
  port.kind = ClassifyPort(port.path);
  if (port.kind == PortKind::Unusable) return false;
  int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (port.kind == PortKind::File) flags |= O_CREAT | O_APPEND;
  DosWritesFailPastFileLimit();
  WritesFailOnBrokenPipe();
  port.fd = open(port.path.c_str(), flags, 0666);
  return port.fd >= 0;
}

bool PortWritable(HostPort& port) {
  pollfd p{port.fd, POLLOUT, 0};
  if (port.fd < 0 || poll(&p, 1, 0) != 1) return false;
  // Without its reader a pipe takes nothing more; opened again it waits for the next one.
  if (p.revents & POLLERR) ClosePort(port);
  return (p.revents & (POLLOUT | POLLERR)) == POLLOUT;
}

bool WritePortByte(HostPort& port, uint8_t byte) {
  if (!OpenPort(port)) return false;
  bool waited = false;
  for (;;) {
    ssize_t put = write(port.fd, &byte, 1);
    if (put == 1) return true;
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && !waited) {
      pollfd p{port.fd, POLLOUT, 0};
      poll(&p, 1, kWriteWaitMs);
      waited = true;
      continue;
    }
    if (put < 0 && errno == EPIPE) ClosePort(port);
    return false;
  }
}

uint16_t WritePortBlock(HostPort& port, const uint8_t* bytes, uint16_t count) {
  if (!OpenPort(port)) return 0;
  uint16_t sent = 0;
  while (sent < count) {
    ssize_t put = write(port.fd, bytes + sent, count - sent);
    if (put > 0) {
      sent = static_cast<uint16_t>(sent + put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // A full device or pipe leaves the rest to the byte writer, which waits and asks.
    if (put < 0 && errno == EPIPE) ClosePort(port);
    break;
  }
  return sent;
}

void ClosePort(HostPort& port) {
  if (port.fd >= 0) close(port.fd);
  port.fd = -1;
}

void MapPort(HostPort& port, std::string path) {
  ClosePort(port);
  port.path = std::move(path);
}
