// Disks and ports that fail while output goes to them: each write reports the failure with
// its DOS code, and the process lives on to report it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/stream.h"
#include "platform/dos/temp_tree.h"
#include "support/file_limit.h"

namespace {

TEST(DeviceFaults, FullDisk) {
  int handle = DosOpen("/dev/full", kOpenWrite);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(DosWrite(handle, "abc", 3), -1);
  EXPECT_EQ(dosErrno, kENoSpace);
  EXPECT_EQ(DosClose(handle), 0);
}

// Writing at address 0 of the process's own memory fails with EIO, as a failing disk does.
constexpr const char* kFailingDevice = "/proc/self/mem";

TEST(DeviceFaults, WriteThatFails) {
  int handle = DosOpen(kFailingDevice, kOpenWrite);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(DosWrite(handle, "abc", 3), -1);
  EXPECT_EQ(dosErrno, kEIo);
  EXPECT_EQ(DosClose(handle), 0);
  // A stream takes the bytes into its buffer; its close says they did not go.
  DosStream* s = DosFopen(kFailingDevice, "wb");
  ASSERT_NE(s, nullptr);
  DosFwrite("abc", 1, 3, s);
  EXPECT_NE(DosFclose(s), 0);
  EXPECT_EQ(dosErrno, kEIo);
}

TEST(DeviceFaults, FileSizeLimit) {
  TempTree tree;
  std::string path = tree.Path("OUT.PRN");
  // The handle's write stops at the limit, then fails; the stream's close says so.
  EXPECT_EQ(InChildWithFileLimit(1000,
                                 [&] {
                                   int h = DosCreate(path.c_str());
                                   char buf[4096] = {};
                                   if (h < 0 || DosWrite(h, buf, sizeof buf) != 1000) return 1;
                                   if (DosWrite(h, buf, 1) != -1) return 2;
                                   if (dosErrno != kEFileTooLarge) return 3;
                                   DosClose(h);
                                   DosStream* s = DosFopen(path.c_str(), "wb");
                                   if (!s) return 4;
                                   DosFwrite(buf, 1, sizeof buf, s);
                                   if (DosFclose(s) == 0) return 5;
                                   return dosErrno == kEFileTooLarge ? 0 : 6;
                                 }),
            0);
  EXPECT_EQ(tree.Read("OUT.PRN").size(), 1000u);
}

TEST(DeviceFaults, ANewVersionThatDoesNotFitLeavesTheOld) {
  TempTree tree;
  tree.Write("OUT.PRN", "old");
  EXPECT_EQ(InChildWithFileLimit(1000,
                                 [&] {
                                   DosStream* s = DosFreplace(tree.Path("OUT.PRN").c_str(), "wb");
                                   if (!s) return 1;
                                   char buf[4096] = {};
                                   DosFwrite(buf, 1, sizeof buf, s);
                                   if (DosFclose(s) == 0) return 2;
                                   return dosErrno == kEFileTooLarge ? 0 : 3;
                                 }),
            0);
  EXPECT_EQ(tree.Read("OUT.PRN"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()), {}), 1)
      << "the cut version was left behind";
}

TEST(DeviceFaults, PortsThatTakeNothing) {
  TempTree tree;
  // A printer or serial port at a full device, a failing one, or at a file past the size
  // limit: each byte
  // comes back with the time-out bit: it did not go.
  for (const char* path : {"/dev/full", kFailingDevice, "LPT.PRN"}) {
    SCOPED_TRACE(path);
    std::string host = path[0] == '/' ? path : tree.Path(path);
    EXPECT_EQ(InChildWithFileLimit(path[0] == '/' ? RLIM_INFINITY : 0,
                                   [&] {
                                     MapPrinterPort(0, host);
                                     MapSerialPort(0, host);
                                     uint8_t lpt = PrinterWrite(0, 'x');
                                     uint16_t com = SerialSend(0, 'x');
                                     ClosePrinterPorts();
                                     CloseSerialPorts();
                                     if (!(lpt & kLptTimeout)) return 1;
                                     return com & kComTimeout ? 0 : 2;
                                   }),
              0);
  }
}

}  // namespace
