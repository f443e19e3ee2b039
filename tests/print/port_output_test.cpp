#include "print/port_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/bios/ticks.h"
#include "print_job_fixture.h"

namespace {

// A printer and a serial line whose status bits the test sets. Every alert runs onAlert first
// (to load paper, raise a line ...) and notes the tick at which it came.
struct SimPort {
  static inline uint8_t lpt = kLptNotBusy;
  static inline uint16_t com = 0x2030;
  static inline uint32_t readyAt = 0;  // busy until this tick
  static inline int refuse = 0;        // bytes the device does not take at the write
  static inline std::string received;
  static inline std::function<void()> onAlert;
  static inline std::vector<uint32_t> alertTicks;

  static bool Busy() { return BiosTicks() < readyAt; }
  static uint8_t LptStatus(int) { return Busy() ? static_cast<uint8_t>(lpt & ~kLptNotBusy) : lpt; }
  static uint8_t LptWrite(int port, uint8_t byte) {
    if (refuse > 0) {
      --refuse;
      return LptStatus(port) | kLptTimeout;
    }
    received += static_cast<char>(byte);
    return LptStatus(port);
  }
  static uint16_t ComStatus(int) {
    return Busy() ? static_cast<uint16_t>(com & ~kComHoldingEmpty) : com;
  }
  static uint16_t ComSend(int port, uint8_t byte) {
    received += static_cast<char>(byte);
    return ComStatus(port);
  }
  static int16_t Alert(const char* message) {
    alertTicks.push_back(BiosTicks());
    if (onAlert) onAlert();
    return AlertLog::Choice(message);
  }
  static void Install() {
    lpt = kLptNotBusy | kLptSelected;
    com = 0x2030;
    readyAt = 0;
    refuse = 0;
    received.clear();
    onAlert = nullptr;
    alertTicks.clear();
    // No block services: every byte is checked on its own.
    portDevices = {LptStatus,     LptWrite,     ComStatus, ComSend,
                   PrinterEndJob, SerialEndJob, nullptr,   nullptr};
    printAlerts.choice = Alert;
  }
};

class PortOutputTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // Comes after the base SetUp so that these devices and this alert hook are the ones in force.
    SimPort::Install();
  }
  // Ports count from 0, so port 2 is LPT3 in the messages. The writer gets the address of this
  // local copy, and the caller's value can't change.
  uint16_t Lpt(int16_t port, const char* text) {
    return WriteToLpt(text, static_cast<uint16_t>(strlen(text)), &port);
  }
  uint16_t Com(int16_t port, const char* text) {
    return WriteToCom(text, static_cast<uint16_t>(strlen(text)), &port);
  }
};

TEST_F(PortOutputTest, LptProblemsAndTheirMessages) {
  struct Case {
    uint8_t status;
    // The cases also fix which problem is named when several bits are set: a timeout comes before
    // an I/O error, and an I/O error before missing paper or a busy device.
    const char* message;
  } cases[] = {
      {kLptNotBusy | kLptOutOfPaper, "LPT1 not ready"},
      {kLptNotBusy | kLptIoError, "LPT1: I/O error"},
      {kLptTimeout | kLptIoError | kLptOutOfPaper, "LPT1 not ready; device timeout"},
      {kLptIoError | kLptOutOfPaper, "LPT1: I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AlertLog::Install();
    SimPort::Install();
    SimPort::lpt = c.status;
    // Paper loaded, Retry: the waiting byte goes and printing goes on.
    SimPort::onAlert = [] { SimPort::lpt = kLptNotBusy | kLptSelected; };
    AlertLog::answers = {kAlertRetry};
    EXPECT_EQ(Lpt(0, "abc"), 3);
    EXPECT_EQ(SimPort::received, "abc");
    EXPECT_EQ(AlertLog::messages, std::vector<std::string>{c.message});
  }
}

TEST_F(PortOutputTest, CancelOnTheFirstByteSendsNothing) {
  SimPort::lpt = kLptNotBusy | kLptOutOfPaper;
  // The transmitter is free but both modem lines are down, so the serial write has to ask as well.
  // No answer is queued, which counts as Cancel.
  SimPort::com = 0x2000;
  EXPECT_EQ(Lpt(0, "abc"), 0);
  EXPECT_EQ(Com(0, "abc"), 0);
  EXPECT_EQ(SimPort::received, "");
  // A Cancel later on returns the bytes sent so far.
  SimPort::Install();
  SimPort::lpt = kLptNotBusy;
  SimPort::onAlert = nullptr;
  uint16_t sent = 0;
  int16_t port = 2;
  // The device takes "a" and "b" and reports an I/O error from the second byte on. That byte still
  // counts as sent, so Cancel returns 2 out of 4.
  portDevices.printerWrite = [](int, uint8_t byte) -> uint8_t {
    SimPort::received += static_cast<char>(byte);
    if (SimPort::received.size() == 2) SimPort::lpt = kLptNotBusy | kLptIoError;
    return SimPort::lpt;
  };
  sent = WriteToLpt("abcd", 4, &port);
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(AlertLog::messages.back(), "LPT3: I/O error");
}

TEST_F(PortOutputTest, BusyPortsAskAfter144TicksAndRetryRestartsTheCount) {
  for (bool serial : {false, true}) {
    SCOPED_TRACE(serial ? "COM2" : "LPT2");
    AlertLog::Install();
    SimPort::Install();
    // The device stays busy for good. The single queued Retry leads to a second alert, and with no
    // answer left that one ends the write with 0 bytes.
    SimPort::readyAt = UINT32_MAX;
    AlertLog::answers = {kAlertRetry};
    uint32_t start = BiosTicks();
    EXPECT_EQ(serial ? Com(1, "x") : Lpt(1, "x"), 0);
    ASSERT_EQ(SimPort::alertTicks.size(), 2u);
    EXPECT_GT(SimPort::alertTicks[0] - start, 144u);
    EXPECT_LE(SimPort::alertTicks[0] - start, 147u);
    // Had Retry kept the old count, the second alert would have followed at once, not after
    // another full wait.
    EXPECT_GT(SimPort::alertTicks[1] - SimPort::alertTicks[0], 144u);
    std::string message = serial ? "COM2: busy for too long" : "LPT2 is busy\n";
    EXPECT_EQ(AlertLog::messages, (std::vector<std::string>{message, message}));

    // A device busy for less than the limit is waited for without a word.
    AlertLog::Install();
    SimPort::Install();
    // 100 ticks is below the limit of 144, so the write has to succeed without an alert.
    SimPort::readyAt = BiosTicks() + 100;
    EXPECT_EQ(serial ? Com(1, "ok") : Lpt(1, "ok"), 2);
    EXPECT_EQ(SimPort::received, "ok");
    EXPECT_TRUE(AlertLog::messages.empty());
  }
}

TEST_F(PortOutputTest, ComLineProblemsAskAtOnce) {
  struct Case {
    // 0x2030 is a line with nothing wrong. 0x2020 lacks the clear-to-send bit 0x10 and 0x2010 the
    // ready bit 0x20; 0x1000 adds a break and 0x8000 a timeout. The last case has a break with
    // both lines down and the transmitter full, and the break is what gets reported.
    uint16_t status;
    const char* message;
  } cases[] = {
      {0x2020, "COM1: not CLEAR TO SEND"}, {0x2010, "COM1: not READY"},
      {0x3030, "COM1: BREAK detected"},    {0xA030, "COM1: timed out"},
      {0x1000, "COM1: BREAK detected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AlertLog::Install();
    SimPort::Install();
    SimPort::com = c.status;
    uint32_t start = BiosTicks();
    EXPECT_EQ(Com(0, "x"), 0);
    EXPECT_EQ(AlertLog::messages, std::vector<std::string>{c.message});
    // Line problems don't wait for the busy limit: the alert comes on the very tick the write
    // began.
    EXPECT_EQ(SimPort::alertTicks[0], start);
  }
}

// The busy count goes on across line problems: Retry on them does not restart it.
TEST_F(PortOutputTest, ComBusyCountGoesOnAcrossLineProblems) {
  // Two problems at once: clear to send is missing and the device is busy. The first alert is
  // about the line; once onAlert has raised it, the busy state remains and leads to the second.
  SimPort::com = 0x2020;
  SimPort::readyAt = UINT32_MAX;
  SimPort::onAlert = [] {
    BiosIdle();  // time passes while the user reads the alert
    SimPort::com = 0x2030;
  };
  AlertLog::answers = {kAlertRetry};
  uint32_t start = BiosTicks();
  EXPECT_EQ(Com(0, "x"), 0);
  ASSERT_EQ(AlertLog::messages.size(), 2u);
  EXPECT_EQ(AlertLog::messages[1], "COM1: busy for too long");
  // Measured from the start of the write, not from the first alert, so the time spent on that
  // alert is part of the busy wait.
  EXPECT_LE(SimPort::alertTicks[1] - start, 147u);
}

TEST_F(PortOutputTest, ByteTheDeviceRefusesIsSentAgain) {
  SimPort::refuse = 1;
  AlertLog::answers = {kAlertRetry};
  EXPECT_EQ(Lpt(0, "ab"), 2);
  EXPECT_EQ(SimPort::received, "ab");
  EXPECT_EQ(AlertLog::messages, std::vector<std::string>{"LPT1 not ready; device timeout"});
}

}  // namespace

// A real pipe whose reader is behind: the writer waits the busy limit, asks, and after the
// reader has caught up the waiting byte goes. Nothing blocks on the way.
TEST_F(PortOutputTest, FullPipeBehindAPortIsBusyThenGoesOn) {
  // Brings back the real port devices in place of SimPort's, while SimPort's alert hook stays in
  // use.
  ResetPortOutput();
  std::string fifo = tree_.Path("lpt1");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader must be opened first: a nonblocking open for writing fails on a pipe that has no
  // reader.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  char block[4096] = {};
  // Writes whole blocks until the nonblocking write fails, which leaves no room for the first byte
  // of "ab".
  while (write(filler, block, sizeof block) > 0) {
  }
  MapPrinterPort(0, fifo);
  static int drain;
  drain = reader;
  SimPort::onAlert = [] {
    char buf[1 << 16];
    // Ends when the pipe is empty only because the reader is nonblocking; filler still holds the
    // write end open, so a blocking read would hang here.
    while (read(drain, buf, sizeof buf) > 0) {
    }
  };
  AlertLog::answers = {kAlertRetry};
  uint32_t start = BiosTicks();
  EXPECT_EQ(Lpt(0, "ab"), 2);
  EXPECT_EQ(AlertLog::messages, std::vector<std::string>{"LPT1 is busy\n"});
  EXPECT_GT(SimPort::alertTicks[0] - start, 144u);
  char got[3] = {};
  // The filler's zero bytes were drained during the alert, so the next two bytes in the pipe must
  // be the printed ones.
  EXPECT_EQ(read(reader, got, 2), 2);
  EXPECT_STREQ(got, "ab");
  MapPrinterPort(0, "");
  close(filler);
  close(reader);
}

// A pipe whose reader goes away mid-job is a port that is not ready: the user is asked, and once
// a reader is back, Retry sends the waiting byte.
TEST_F(PortOutputTest, PipeWhoseReaderGoesAwayIsNotReady) {
  ResetPortOutput();
  std::string fifo = tree_.Path("port");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    uint16_t (*write)(const void*, uint16_t, void*);
    const char* message;
  } cases[] = {
      {"LPT1", WriteToLpt, "LPT1 not ready; device timeout"},
      {"COM1", WriteToCom, "COM1: not READY"},
  };
  static int reader;
  static std::string path;
  path = fifo;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertLog::Install();
    printAlerts.choice = SimPort::Alert;
    reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    MapPrinterPort(0, fifo);
    MapSerialPort(0, fifo);
    int16_t port = 0;
    EXPECT_EQ(c.write("a", 1, &port), 1);
    close(reader);
    SimPort::onAlert = nullptr;
    EXPECT_EQ(c.write("b", 1, &port), 0) << "Cancel";
    EXPECT_EQ(AlertLog::messages, std::vector<std::string>{c.message});

    SimPort::onAlert = [] { reader = open(path.c_str(), O_RDONLY | O_NONBLOCK); };
    AlertLog::answers = {kAlertRetry};
    EXPECT_EQ(c.write("c", 1, &port), 1) << "Retry";
    char got[2] = {};
    EXPECT_EQ(read(reader, got, 1), 1);
    EXPECT_STREQ(got, "c");
    MapPrinterPort(0, "");
    MapSerialPort(0, "");
    close(reader);
  }
}

// A block larger than the room left in the pipe: what the pipe takes goes at once, the rest
// waits for the reader (busy, then the alert) and follows, every byte once and in order.
TEST_F(PortOutputTest, BlockLargerThanThePipeTakesArrivesWhole) {
  ResetPortOutput();
  std::string fifo = tree_.Path("port");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string block(10000, 0);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>('a' + i % 23);
  static int reader;
  static std::string got;
  for (bool serial : {false, true}) {
    SCOPED_TRACE(serial ? "COM1" : "LPT1");
    AlertLog::Install();
    printAlerts.choice = SimPort::Alert;
    reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(fcntl(reader, F_GETPIPE_SZ), 65536);
    std::string before(60000, '.');
    ASSERT_EQ(write(filler, before.data(), before.size()), 60000);
    got.clear();
    SimPort::onAlert = [] {
      char buf[1 << 16];
      for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) got.append(buf, n);
    };
    AlertLog::answers = std::deque<int16_t>(4, kAlertRetry);
    MapPrinterPort(0, fifo);
    MapSerialPort(0, fifo);
    int16_t port = 0;
    uint16_t count = static_cast<uint16_t>(block.size());
    EXPECT_EQ((serial ? WriteToCom : WriteToLpt)(block.data(), count, &port), count);
    EXPECT_EQ(AlertLog::messages.size(), 1u);
    SimPort::onAlert();
    EXPECT_EQ(got, before + block);
    MapPrinterPort(0, "");
    MapSerialPort(0, "");
    close(filler);
    close(reader);
  }
}
