/*
 * Offers DOS-style file calls on top of host file descriptors, which serve directly as the
 * handles. Calls that take a name first turn it into a host path: DosOpen, DosStat and DosRemove
 * go through OnHostPath, while DosCreate resolves the name itself. Host failures pass through
 * Fail, which sets dosErrno and gives the -1 to return; bad mode or whence values set dosErrno
 * directly.
 */
#include "platform/dos/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/names.h"
#include "platform/dos/settled.h"

namespace {

// Must run before any other call that could change errno.
int Fail() {
  DosSetErrnoFromHost(errno);
  return -1;
}

// Runs op (a host path -> result, negative with errno on failure) on the name as written, and
// only when nothing is there on the case-blind match of it: an existing name costs one call, and
// so does a missing one that a kept listing shows missing. Not for creating files, which must
// find the existing file of another case.
template <class Op>
auto OnHostPath(const char* name, Op op) -> decltype(op(std::string())) {
  std::optional<std::string> exact = DosExactHostPath(name);
  if (!exact) {
    errno = ENOENT;
    return -1;
  }
  auto result = op(*exact);
  // Saved because the case-blind search below makes host calls of its own that can overwrite
  // errno.
  int error = errno;
  // Other errors, such as EACCES, do not mean that the name is missing, so a search for another
  // spelling would not help.
  if (result >= 0 || (error != ENOENT && error != ENOTDIR)) return result;
  std::string resolved = DosCaseBlindHostPath(name);
  if (resolved == *exact) {
    errno = error;
    return result;
  }
  return op(resolved);
}

DosFileStamp StampOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev),
          static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          HostNs(st.st_mtim),
          HostNs(st.st_ctim),
          SettledNow(st.st_mtim, st.st_ctim)};
}

}  // namespace

void DosWritesFailPastFileLimit() {
  // The static initializer runs signal only on the first call. With SIGXFSZ ignored, an oversized
  // write returns EFBIG, which becomes kEFileTooLarge.
  static const bool ignored = signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

int DosOpen(const char* name, int mode) {
  int flags;
  switch (mode) {
    case kOpenRead:
      flags = O_RDONLY;
      break;
    case kOpenWrite:
      flags = O_WRONLY;
      break;
    case kOpenReadWrite:
      flags = O_RDWR;
      break;
    default:
      dosErrno = kEBadAccessCode;
      return -1;
  }
  if (mode != kOpenRead) DosWritesFailPastFileLimit();
  int fd = OnHostPath(
      name, [&](const std::string& path) { return open(path.c_str(), flags | O_CLOEXEC); });
  return fd < 0 ? Fail() : fd;
}

int DosCreate(const char* name) {
  DosWritesFailPastFileLimit();
  // DosToHostPath finds an existing file spelled in another case; opening the name as written
  // would create a second file beside it.
  int fd = open(DosToHostPath(name).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd < 0 ? Fail() : fd;
}

int DosRead(int handle, void* buf, unsigned n) {
  ssize_t got;
  do got = read(handle, buf, n);
  while (got < 0 && errno == EINTR);
  return got < 0 ? Fail() : static_cast<int>(got);
}

int DosWrite(int handle, const void* buf, unsigned n) {
  ssize_t put;
  // Only an interrupted call is repeated. A short write returns its smaller count, so the caller
  // has to compare it with n.
  do put = write(handle, buf, n);
  while (put < 0 && errno == EINTR);
  return put < 0 ? Fail() : static_cast<int>(put);
}

int32_t DosSeek(int handle, int32_t offset, int whence) {
  int how;
  switch (whence) {
    case kSeekSet:
      how = SEEK_SET;
      break;
    case kSeekCur:
      how = SEEK_CUR;
      break;
    case kSeekEnd:
      how = SEEK_END;
      break;
    default:
      dosErrno = kEInvalidArgument;
      return -1;
  }
  off_t pos = lseek(handle, offset, how);
  if (pos < 0) return Fail();
  // The position has to fit the 32-bit result: 2147483647 is the last one that can be returned.
  if (pos > INT32_MAX) {
    dosErrno = kEFileTooLarge;
    return -1;
  }
  return static_cast<int32_t>(pos);
}

int DosClose(int handle) {
  return close(handle) < 0 ? Fail() : 0;
}

int DosStampOf(int handle, DosFileStamp* stamp) {
  struct stat st;
  if (fstat(handle, &st) < 0) return Fail();
  *stamp = StampOf(st);
  return 0;
}

int DosStat(const char* name, DosFileInfo* info) {
  *info = DosFileInfo{};
  struct stat st;
  int got = OnHostPath(name, [&](const std::string& host) { return stat(host.c_str(), &st); });
  if (got < 0) return Fail();
  info->exists = true;
  info->isDirectory = S_ISDIR(st.st_mode);
  info->isRegular = S_ISREG(st.st_mode);
  // Sizes beyond the 32-bit range are capped, so a 3 GB file shows 2147483647; the stamp keeps the
  // full size.
  info->size = st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
  info->stamp = StampOf(st);
  return 0;
}

int DosRemove(const char* name) {
  int done = OnHostPath(name, [](const std::string& path) { return unlink(path.c_str()); });
  return done < 0 ? Fail() : 0;
}
