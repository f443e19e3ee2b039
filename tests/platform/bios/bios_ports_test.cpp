/*
 * Points printer and serial ports at files, FIFOs, the null device and paths that cannot be
 * opened, then checks the status values and the bytes that arrive. Both status tests walk the same
 * list of paths, which relies on the FIFOs and the reader the fixture sets up. Two more tests
 * probe floppy sectors on drives mapped to directories. Port and drive mappings are not part of
 * the fixture object, so TearDown has to clear them for the next test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bios/disk.h"
#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/dos/names.h"
#include "platform/dos/temp_tree.h"
#include "support/unprivileged.h"

namespace {

// What the port writers take for ready.
bool LptReady(uint8_t status) {
  // Bit 0x80 must be set and 0x20, 0x08 and 0x01 clear; the other bits are ignored, so 0x90 counts
  // as ready too.
  return (status & 0xA9) == 0x80;
}
// Bits 0x2000, 0x20 and 0x10 must be set, 0x8000 and 0x1000 clear. 0x6030 passes: masked with
// 0xB030 it leaves 0x2030.
bool ComReady(uint16_t status) {
  return (status & 0xB030) == 0x2030;
}

struct PortCase {
  const char* name;
  std::string path;
  bool ready;
};

// Only names are built here. LPT.PRN and both FIFOs must exist already, while new.prn and the
// directory none must not, or their cases would test something else.
std::vector<PortCase> PortCases(const TempTree& tree) {
  return {
      {"file", tree.Path("LPT.PRN"), true},
      {"fifo with a reader", tree.Path("fifo"), true},
      {"fifo nobody reads", tree.Path("lonely"), false},
      {"file to create", tree.Path("new.prn"), true},
      {"null device", "/dev/null", true},
      {"missing directory", tree.Path("none/x.prn"), false},
      {"directory", tree.Root(), false},
  };
}

class BiosPorts : public testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("LPT.PRN", "");
    ASSERT_EQ(mkfifo(tree_.Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(tree_.Path("lonely").c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer and hang the test. Holding the
    // descriptor is what gives "fifo" its reader.
    reader_ = open(tree_.Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    for (int port = 0; port < 4; ++port) {
      MapPrinterPort(port, "");
      MapSerialPort(port, "");
    }
    DosResetDrives();
    close(reader_);
  }

  TempTree tree_;
  int reader_ = -1;
};

TEST_F(BiosPorts, PrinterStatus) {
  for (const PortCase& c : PortCases(tree_)) {
    SCOPED_TRACE(c.name);
    MapPrinterPort(1, c.path);
    uint8_t status = PrinterStatus(1);
    EXPECT_EQ(LptReady(status), c.ready);
    EXPECT_EQ(status, c.ready ? kLptNotBusy | kLptSelected : kLptTimeout | kLptIoError);
  }
  EXPECT_FALSE(LptReady(PrinterStatus(4)));
}

TEST_F(BiosPorts, SerialStatus) {
  for (const PortCase& c : PortCases(tree_)) {
    SCOPED_TRACE(c.name);
    MapSerialPort(2, c.path);
    uint16_t status = SerialStatus(2);
    EXPECT_EQ(ComReady(status), c.ready);
    EXPECT_EQ(status, c.ready ? 0x6030 : kComTimeout);
  }
  EXPECT_FALSE(ComReady(SerialStatus(-1)));
}

TEST_F(BiosPorts, BytesGoToTheFileInOrder) {
  tree_.Write("LPT.PRN", "old ");
  MapPrinterPort(0, tree_.Path("LPT.PRN"));
  MapSerialPort(0, tree_.Path("COM.OUT"));
  for (char c : std::string("ab\n")) {
    EXPECT_TRUE(LptReady(PrinterWrite(0, static_cast<uint8_t>(c))));
    EXPECT_TRUE(ComReady(SerialSend(0, static_cast<uint8_t>(c))));
  }
  const uint8_t block[] = {'c', 'd'};
  EXPECT_EQ(PrinterWriteBlock(0, block, 2), 2);
  EXPECT_EQ(SerialSendBlock(0, block, 2), 2);
  // The ports are closed before the files are read, so the check does not depend on bytes a port
  // might still hold.
  ClosePrinterPorts();
  CloseSerialPorts();
  EXPECT_EQ(tree_.Read("LPT.PRN"), "old ab\ncd");  // appended, untranslated
  EXPECT_EQ(tree_.Read("COM.OUT"), "ab\ncd");

  MapPrinterPort(0, tree_.Path("none/x.prn"));
  EXPECT_EQ(PrinterWrite(0, 'x'), kLptTimeout | kLptIoError);
  MapSerialPort(0, tree_.Path("none/x.prn"));
  EXPECT_TRUE(SerialSend(0, 'x') & kComTimeout);
  // A FIFO nobody reads takes nothing, and the write does not hang.
  MapPrinterPort(0, tree_.Path("lonely"));
  EXPECT_FALSE(LptReady(PrinterWrite(0, 'x')));
  EXPECT_EQ(PrinterWriteBlock(0, block, 2), 0);
  EXPECT_EQ(PrinterWriteBlock(4, block, 2), 0);
}

// A pipe whose reader is behind would block: busy, not an error, and nothing hangs.
TEST_F(BiosPorts, FullPipeIsBusy) {
  int writer = open(tree_.Path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  char block[4096] = {};
  // The descriptor does not block, so once the pipe is full write returns -1 and the loop ends.
  // The reader stays open but takes nothing until the drain below.
  while (write(writer, block, sizeof block) > 0) {
  }
  MapPrinterPort(0, tree_.Path("fifo"));
  MapSerialPort(0, tree_.Path("fifo"));
  EXPECT_EQ(PrinterStatus(0), kLptSelected);
  EXPECT_EQ(SerialStatus(0) & (kComHoldingEmpty | kComTimeout), 0);
  EXPECT_TRUE(PrinterWrite(0, 'x') & kLptTimeout);  // the byte did not go

  char drain[1 << 16];
  while (read(reader_, drain, sizeof drain) > 0) {
  }
  EXPECT_TRUE(LptReady(PrinterStatus(0)));
  EXPECT_TRUE(ComReady(SerialStatus(0)));
  close(writer);
}

TEST_F(BiosPorts, FileThatCannotBeOpenedIsNotReady) {
  tree_.Write("ro.prn", "");
  // Mode bits do not stop root from writing, hence the change of user below. The directory must
  // stay passable for that user, or the file would fail for being out of reach and not for being
  // read-only.
  chmod(tree_.Root().c_str(), 0755);
  chmod(tree_.Path("ro.prn").c_str(), 0444);
  MapPrinterPort(0, tree_.Path("ro.prn"));
  MapSerialPort(0, tree_.Path("ro.prn"));
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  EXPECT_FALSE(LptReady(PrinterStatus(0)));
  EXPECT_EQ(SerialStatus(0), kComTimeout);
}

TEST_F(BiosPorts, DiskProbe) {
  uint8_t sector[512];
  // The filler is not zero, so the zeros expected later at both ends of the sector must come from
  // the read.
  std::fill(std::begin(sector), std::end(sector), 0xAA);
  EXPECT_EQ(DiskReadSector(0, sector), kDiskNotReady);  // A: not mapped
  DosMapDrive('A', tree_.Path("missing"));
  EXPECT_EQ(DiskReadSector(0, sector), kDiskNotReady);
  EXPECT_EQ(DiskWriteSector(0, sector), kDiskNotReady);

  tree_.MakeDir("floppy");
  DosMapDrive('B', tree_.Path("floppy"));
  EXPECT_EQ(DiskReadSector(1, sector), kDiskOk);
  EXPECT_EQ(sector[0], 0);
  EXPECT_EQ(sector[511], 0);
  EXPECT_EQ(DiskWriteSector(1, sector), kDiskOk);
  EXPECT_EQ(DiskReadSector(2, sector), kDiskNotReady);  // no third floppy drive
}

TEST_F(BiosPorts, DiskProbeWriteProtected) {
  tree_.MakeDir("ro");
  tree_.MakeDir("rw");
  chmod(tree_.Root().c_str(), 0755);
  chmod(tree_.Path("ro").c_str(), 0555);
  chmod(tree_.Path("rw").c_str(), 0777);
  DosMapDrive('A', tree_.Path("ro"));
  DosMapDrive('B', tree_.Path("rw"));
  uint8_t sector[512] = {};

  Unprivileged user;
  ASSERT_TRUE(user.ok());
  uint8_t ro = DiskWriteSector(0, sector);
  uint8_t roRead = DiskReadSector(0, sector);
  // The writable twin is the control: it shows that the change of user alone does not make a write
  // fail.
  uint8_t rw = DiskWriteSector(1, sector);

  EXPECT_EQ(ro, kDiskWriteProtected);
  EXPECT_EQ(roRead, kDiskOk);
  EXPECT_EQ(rw, kDiskOk);
}

}  // namespace
