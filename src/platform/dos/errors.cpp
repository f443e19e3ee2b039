/*
 * Keeps the last failure as a DOS error code in dosErrno, and translates host errno values into
 * such codes and codes into message text. Both tables are searched from the top, with a fallback
 * when nothing matches. The allocation functions report through the same variable and share a
 * countdown that can make a chosen allocation fail. A successful allocation leaves dosErrno as it
 * was, so a caller must look at the returned pointer first.
 */
#include "platform/dos/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int16_t dosErrno = kEOk;

namespace {

struct ErrorText {
  int16_t code;
  const char* text;
};

// Searched by code rather than indexed, because the codes have gaps: 13 is followed by 15, and 37
// by 39.
const ErrorText kErrorTexts[] = {
    {kEOk, "Error 0"},
    {kEInvalidFunction, "Invalid function number"},
    {kENoFile, "No such file or directory"},
    {kENoPath, "Path not found"},
    {kETooManyOpen, "Too many open files"},
    {kEAccess, "Permission denied"},
    {kEBadHandle, "Bad file number"},
    {kEArenaTrashed, "Memory arena trashed"},
    {kENoMemory, "Not enough memory"},
    {kEBadBlock, "Invalid memory block address"},
    {kEBadEnvironment, "Invalid environment"},
    {kEBadFormat, "Invalid format"},
    {kEBadAccessCode, "Invalid access code"},
    {kEInvalidData, "Invalid data"},
    {kENoDevice, "No such device"},
    {kECurrentDirectory, "Attempted to remove current directory"},
    {kENotSameDevice, "Not same device"},
    {kENoMoreFiles, "No more files"},
    {kEInvalidArgument, "Invalid argument"},
    {kEArgListTooBig, "Arg list too big"},
    {kEExecFormat, "Exec format error"},
    {kECrossDevice, "Cross-device link"},
    {kETooManyOpenInSystem, "Too many open files in system"},
    {kENoChild, "No child processes"},
    {kENotTypewriter, "Not a typewriter"},
    {kEFileTooLarge, "File too large"},
    {kENoSpace, "No space left on device"},
    {kEIllegalSeek, "Illegal seek"},
    {kEReadOnly, "Read-only file system"},
    {kETooManyLinks, "Too many links"},
    {kEBrokenPipe, "Broken pipe"},
    {kEMathArgument, "Math argument"},
    {kERange, "Result too large"},
    {kEExists, "File already exists"},
    {kEDeadlock, "Resource deadlock would occur"},
    {kENotPermitted, "Operation not permitted"},
    {kEInterrupted, "Interrupted function call"},
    {kEIo, "Input/output error"},
    {kEBusy, "Resource busy"},
    {kENotDirectory, "Not a directory"},
    {kEIsDirectory, "Is a directory"},
};

struct HostError {
  int host;
  int16_t code;
};

// Several host errors share one DOS code, so the mapping cannot be reversed: ENOSPC and EDQUOT
// both give kENoSpace.
const HostError kHostErrors[] = {
    {0, kEOk},
    {ENOENT, kENoFile},
    // A component of the path is not a directory (this is also how an unmapped drive
    // fails): to DOS the path does not exist.
    {ENOTDIR, kENoPath},
    {ENAMETOOLONG, kENoPath},
    {ELOOP, kENoPath},
    {EMFILE, kETooManyOpen},
    {ENFILE, kETooManyOpenInSystem},
    {EACCES, kEAccess},
    {ENOTEMPTY, kEAccess},
    {EBADF, kEBadHandle},
    {ENOMEM, kENoMemory},
    {EINVAL, kEInvalidArgument},
    {ENOSPC, kENoSpace},
    {EDQUOT, kENoSpace},
    {EROFS, kEReadOnly},
    {EEXIST, kEExists},
    {EIO, kEIo},
    {EISDIR, kEIsDirectory},
    {EPERM, kENotPermitted},
    {EFBIG, kEFileTooLarge},
    {EBUSY, kEBusy},
    {ETXTBSY, kEBusy},
    {ENXIO, kENoDevice},
    {ENODEV, kENoDevice},
    {EXDEV, kECrossDevice},
    {ESPIPE, kEIllegalSeek},
    {EPIPE, kEBrokenPipe},
    {EINTR, kEInterrupted},
    {EMLINK, kETooManyLinks},
    {ENOTTY, kENotTypewriter},
    {EDEADLK, kEDeadlock},
    {EDOM, kEMathArgument},
    {ERANGE, kERange},
    {E2BIG, kEArgListTooBig},
    {ENOEXEC, kEExecFormat},
    {ECHILD, kENoChild},
};

int allocationsUntilFailure = 0;

}  // namespace

const char* DosErrorText(int code) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == code) return e.text;
  }
  return "Unknown error";
}

// Reads dosErrno, not errno, so after a failed host call DosSetErrnoFromHost has to run first.
void DosPerror(const char* context) {
  std::fprintf(stderr, "atlas16: %s: %s\n", context, DosErrorText(dosErrno));
}

void DosSetErrnoFromHost(int hostErrno) {
  for (const HostError& e : kHostErrors) {
    if (e.host == hostErrno) {
      dosErrno = e.code;
      return;
    }
  }
  // DOS has no closer code for the host's other failures.
  dosErrno = kEIo;
}

void* DosAlloc(size_t n) {
  // The failure happens once, since a count of zero is not lowered further. After
  // DosFailAllocation(2), the first call lowers the count to 1 and allocates, the second reaches 0
  // and returns null, and later calls allocate normally.
  if (allocationsUntilFailure > 0 && --allocationsUntilFailure == 0) {
    dosErrno = kENoMemory;
    return nullptr;
  }
  // malloc(0) may return null, which callers would take for a failure, so an empty request asks
  // for one byte.
  void* p = std::malloc(n ? n : 1);
  if (!p) dosErrno = kENoMemory;
  return p;
}

void DosFree(void* p) {
  std::free(p);
}

void DosFailAllocation(int nth) {
  // Replaces a countdown still running; zero or a negative number cancels it.
  allocationsUntilFailure = nth > 0 ? nth : 0;
}

bool DosAllocationFailurePending() {
  return allocationsUntilFailure > 0;
}
