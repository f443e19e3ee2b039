/*
 * Checks DOS error codes from several sides: the text a code prints as, the code a host errno
 * turns into, and the code a failed allocation leaves. The tests share the global dosErrno, so
 * each one that depends on it first sets it or has it set.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/dos/errors.h"

namespace {

TEST(DosErrorText, TextsOfTheRuntime) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Error 0"},
      {2, "No such file or directory"},
      {3, "Path not found"},
      {5, "Permission denied"},
      {8, "Not enough memory"},
      {13, "Invalid data"},
      {15, "No such device"},
      {19, "Invalid argument"},
      {28, "No space left on device"},
      {35, "File already exists"},
      {40, "Input/output error"},
      {46, "Is a directory"},
      // Codes the runtime has no text for.
      {14, "Unknown error"},
      {26, "Unknown error"},
      {38, "Unknown error"},
      {47, "Unknown error"},
      {-1, "Unknown error"},
  };
  // Codes 14, 26 and 38 lie between codes that have a text, -1 and 47 beyond them, so both gaps
  // and ends of the range are tried.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(DosErrorText(c.code), c.text);
  }
}

TEST(DosSetErrnoFromHost, MapsHostErrors) {
  struct Case {
    int host;
    int16_t code;
  };
  const Case cases[] = {
      {ENOENT, kENoFile},
      {ENOTDIR, kENoPath},
      {EMFILE, kETooManyOpen},
      {EACCES, kEAccess},
      {EBADF, kEBadHandle},
      {ENOMEM, kENoMemory},
      {EINVAL, kEInvalidArgument},
      {ENOSPC, kENoSpace},
      {EROFS, kEReadOnly},
      {EEXIST, kEExists},
      {EIO, kEIo},
      {EISDIR, kEIsDirectory},
      {EPERM, kENotPermitted},
      {EFBIG, kEFileTooLarge},
      {EBUSY, kEBusy},
      {ENXIO, kENoDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    DosSetErrnoFromHost(c.host);
    EXPECT_EQ(dosErrno, c.code);
  }
  // Whatever the host says, the code has a text.
  DosSetErrnoFromHost(EOWNERDEAD);
  // EOWNERDEAD is not among the cases above; whichever code it becomes, that code must have a
  // text.
  EXPECT_STRNE(DosErrorText(dosErrno), "Unknown error");
}

TEST(DosPerror, ContextAndTextOnStandardError) {
  dosErrno = kEExists;
  testing::internal::CaptureStderr();
  DosPerror("wopen");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "atlas16: wopen: File already exists\n");
}

TEST(DosAlloc, InjectedFailureHitsTheNthAllocation) {
  // The count starts here and the failure strikes once: the first allocation succeeds, the second
  // returns null, the third succeeds again.
  DosFailAllocation(2);
  dosErrno = kEOk;
  void* first = DosAlloc(16);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(DosAlloc(16), nullptr);
  EXPECT_EQ(dosErrno, kENoMemory);
  void* third = DosAlloc(16);
  EXPECT_NE(third, nullptr);
  DosFree(first);
  DosFree(third);
}

}  // namespace
