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
  kEArenaTrashed = 7,
  kENoMemory = 8,  // "Not enough memory"
  kEBadBlock = 9,
  kEBadEnvironment = 10,
  kEBadFormat = 11,
  kEBadAccessCode = 12,
  kEInvalidData = 13,
  kENoDevice = 15,
  kECurrentDirectory = 16,
  kENotSameDevice = 17,
  kENoMoreFiles = 18,
  kEInvalidArgument = 19,
  kEArgListTooBig = 20,
  kEExecFormat = 21,
  kECrossDevice = 22,
  kETooManyOpenInSystem = 23,
  kENoChild = 24,
  kENotTypewriter = 25,
  kEFileTooLarge = 27,
  kENoSpace = 28,
  kEIllegalSeek = 29,
  kEReadOnly = 30,
  kETooManyLinks = 31,
  kEBrokenPipe = 32,
  kEMathArgument = 33,
  kERange = 34,
  kEExists = 35,  // "File already exists"
  kEDeadlock = 36,
  kENotPermitted = 37,
  kEInterrupted = 39,
  kEIo = 40,
  kEBusy = 44,
  kENotDirectory = 45,
  kEIsDirectory = 46,
};

// The system error code of the last failure.
extern int16_t dosErrno;

const char* DosErrorText(int code);  // "Unknown error" for codes without a text
// "atlas16: %s: %s\n" with the context and the text of dosErrno, on standard error.
void DosPerror(const char* context);
// Sets dosErrno from a host errno value.
void DosSetErrnoFromHost(int hostErrno);

// Allocation that sets dosErrno to kENoMemory on failure. Tests can make the n-th next
// allocation fail.
void* DosAlloc(size_t n);
void DosFree(void* p);
void DosFailAllocation(int nth);  // 1 = the next one; 0 = none
// True while a failure that DosFailAllocation asked for has not happened yet.
bool DosAllocationFailurePending();
