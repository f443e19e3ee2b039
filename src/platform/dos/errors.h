#pragma once

#include <cstddef>
#include <cstdint>

// DOS runtime error codes.
enum : int16_t {
  kEOk = 0,
  kEInvalidFunction = 1,
  kENoFile = 2,  // "No such file or directory"
  kENoPath = 3,
  kETooManyOpen = 4,
  kEAccess = 5,  // "Permission denied"
  kEBadHandle = 6,
  kENoMemory = 8,  // "Not enough memory"
  kEInvalidData = 13,
  kENoDevice = 15,
  kEInvalidArgument = 19,
  kENoSpace = 28,
  kEReadOnly = 30,
  kEExists = 35,  // "File already exists"
  kEIo = 40,
};

// The system error code of the last failure.
extern int16_t dosErrno;

const char* DosErrorText(int code);
// "%s: %s\n" with the context and the text of dosErrno, on standard error.
void DosPerror(const char* context);
// Sets dosErrno from a host errno value.
void DosSetErrnoFromHost(int hostErrno);

// Allocation that sets dosErrno to kENoMemory on failure. Tests can make the n-th next
// allocation fail.
void* DosAlloc(size_t n);
void DosFree(void* p);
void DosFailAllocation(int nth);  // 1 = the next one; 0 = none
