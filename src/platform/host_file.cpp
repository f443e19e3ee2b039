/*
 * Reads a regular file into a string through one descriptor, checking the type on the open file
 * rather than on the path; each failure goes through Fault, which fills in the caller's record and
 * yields the empty result.
 */
#include "platform/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::nullopt_t Fault(HostFileFault* fault, std::string why, bool missing = false) {
  fault->missing = missing;
  fault->why = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::string& path, size_t maxBytes,
                                        HostFileFault* fault) {
  // O_NONBLOCK: the open of a FIFO with no writer would wait for one.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fault(fault, strerror(errno), errno == ENOENT);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    // Saved first, since close may overwrite errno.
    int error = errno;
    close(fd);
    return Fault(fault, strerror(error));
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return Fault(fault, S_ISDIR(st.st_mode) ? strerror(EISDIR) : "not a regular file");
  }
  // One byte more than allowed, so that a file over the limit shows itself: with maxBytes 10, an
  // 11th byte read means refusal.
  std::string text(maxBytes + 1, '\0');
  size_t n = 0;
  while (n < text.size()) {
    ssize_t got = read(fd, text.data() + n, text.size() - n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      close(fd);
      return Fault(fault, strerror(error));
    }
    if (got == 0) break;
    n += static_cast<size_t>(got);
  }
  close(fd);
  if (n > maxBytes) return Fault(fault, "larger than " + std::to_string(maxBytes) + " bytes");
  text.resize(n);
  return text;
}
