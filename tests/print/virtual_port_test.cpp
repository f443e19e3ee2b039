// A print job on a port behind the virtual printer: the destination's answers at the start and
// at the end of the job come to the user as the port's alerts, and one Print is one job.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "platform/backend.h"
#include "platform/bios/printer.h"
#include "platform/bios/serial.h"
#include "platform/vprinter/virtual_printer.h"
#include "print/print_job.h"
#include "print_job_fixture.h"

namespace {

// Answers from queues (Ready when they run dry) and keeps what was delivered.
struct FakeDestination : JobDestination {
  std::deque<DeviceState> checks, deliveries;
  std::vector<std::string> titles;
  std::vector<size_t> sizes;
  DeviceState Check() override { return Next(checks); }
  DeviceState Deliver(const std::string& pdf, const std::string& title) override {
    DeviceState s = Next(deliveries);
    if (s == DeviceState::Ready) {
      titles.push_back(title);
      sizes.push_back(pdf.size());
    }
    return s;
  }
  static DeviceState Next(std::deque<DeviceState>& q) {
    if (q.empty()) return DeviceState::Ready;
    DeviceState s = q.front();
    q.pop_front();
    return s;
  }
};

constexpr DeviceState kReady = DeviceState::Ready, kNotReady = DeviceState::NotReady,
                      kRefused = DeviceState::Refused;

class VirtualPortTest : public PrintTest {
 protected:
  void TearDown() override {
    MapPrinterPort(0, "");
    MapSerialPort(0, "");
    SetWindowTitle("");
    PrintTest::TearDown();
  }
  // A job of one form feed: no graphics, no text.
  int16_t PrintTo(int16_t dest) {
    Option("DEST").value = dest;
    Option("SELECT").value = kNoGraf;
    Option("TEXT").value = kNoText;
    Option("FORMAT").value = kFormatNone;
    return PrintWithOptions();
  }
};

TEST_F(VirtualPortTest, DestinationAnswersAreThePortsAlerts) {
  struct Case {
    const char* name;
    int16_t dest;
    std::deque<DeviceState> checks;  // the first asks at the first byte, the next at the end
    std::deque<DeviceState> deliveries;
    std::deque<int16_t> answers;
    std::vector<std::string> messages;
    int16_t result;
    bool delivered;
  } cases[] = {
      {"stopped queue, started, Retry",
       kDestLpt1,
       {kNotReady},
       {},
       {kAlertRetry},
       {"LPT1 not ready"},
       0,
       true},
      {"stopped queue, Cancel",
       kDestLpt1,
       {kNotReady},
       {},
       {kAlertCancel},
       {"LPT1 not ready"},
       1,
       false},
      {"queue stopped while printing",
       kDestLpt1,
       {kReady, kNotReady},
       {},
       {kAlertRetry},
       {"LPT1 not ready"},
       0,
       true},
      {"job refused, Retry",
       kDestLpt1,
       {},
       {kRefused},
       {kAlertRetry},
       {"LPT1: I/O error"},
       0,
       true},
      {"job refused, Cancel",
       kDestLpt1,
       {},
       {kRefused},
       {kAlertCancel},
       {"LPT1: I/O error"},
       1,
       false},
      {"spool full, Cancel",
       kDestLpt1,
       {},
       {kNotReady},
       {kAlertCancel},
       {"LPT1 not ready"},
       1,
       false},
      {"serial: not ready",
       kDestCom1,
       {kNotReady},
       {},
       {kAlertCancel},
       {"COM1: not READY"},
       1,
       false},
      {"serial: refused, Retry",
       kDestCom1,
       {},
       {kRefused},
       {kAlertRetry},
       {"COM1: timed out"},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlertLog::Install();
    AlertLog::answers = c.answers;
    auto destination = std::make_unique<FakeDestination>();
    FakeDestination* d = destination.get();
    d->checks = c.checks;
    d->deliveries = c.deliveries;
    auto printer = std::make_unique<VirtualPrinter>(std::move(destination));
    if (c.dest == kDestLpt1) {
      AttachPrinterDevice(0, std::move(printer));
    } else {
      AttachSerialDevice(0, std::move(printer));
    }
    SetWindowTitle("Ohio");
    EXPECT_EQ(PrintTo(c.dest), c.result);
    EXPECT_EQ(AlertLog::messages, c.messages);
    EXPECT_EQ(d->titles,
              c.delivered ? std::vector<std::string>{"Ohio"} : std::vector<std::string>{});
    if (c.delivered) {
      EXPECT_GT(d->sizes[0], 0u);
    }
  }
}

// Each Print is its own job, and the destination is asked again for each: a cancelled job
// leaves nothing behind for the next. Without a map shown the job is named after the program.
TEST_F(VirtualPortTest, EachPrintIsOneJob) {
  auto destination = std::make_unique<FakeDestination>();
  FakeDestination* d = destination.get();
  AttachPrinterDevice(0, std::make_unique<VirtualPrinter>(std::move(destination)));
  d->checks = {kReady, kReady, kNotReady};
  AlertLog::answers = {kAlertCancel};
  EXPECT_EQ(PrintTo(kDestLpt1), 0);
  EXPECT_EQ(PrintTo(kDestLpt1), 1);  // not ready at the first byte: cancelled
  EXPECT_EQ(PrintTo(kDestLpt1), 0);
  ASSERT_EQ(d->sizes.size(), 2u);
  EXPECT_EQ(d->titles, (std::vector<std::string>{"atlas16", "atlas16"}));
  EXPECT_EQ(d->sizes[0], d->sizes[1]);
}

}  // namespace
