/*
 * Tests how the program picks its display and mouse, from command-line switches, the METAPARM
 * variable or the adapter bits the backend reports. Select builds an argument list and calls
 * SelectDevices, which leaves its choice in graphicsDevice and mouseDevice and prints it, so the
 * tests capture standard output around it. Further tests cover the detection rules, the printed
 * device list, start-up through winit, and the exit when no adapter is found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/device_tables.h"
#include "platform/device_switch.h"
#include "support/app_fixture.h"

namespace {

using DevicesTest = AppTest;

// An argument list as main passes it: the program's name first, then args.
struct Args {
  // The closing null is in the list but not in argc: for {"/E:4"} the list holds three pointers
  // and argc is 2. The strings are not copied, so they must outlive this object.
  explicit Args(std::vector<const char*> args) : list(std::move(args)) {
    list.insert(list.begin(), "atlas16");
    list.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(list.size()) - 1; }
  char** argv() { return const_cast<char**>(list.data()); }
  std::vector<const char*> list;
};

void Select(std::vector<const char*> args) {
  Args a(std::move(args));
  SelectDevices(a.argc(), a.argv());
}

struct SelectCase {
  const char* name;
  std::vector<const char*> args;
  const char* metaparm;  // nullptr: not set
  uint16_t graphics;
  uint16_t mouse;
};

TEST_F(DevicesTest, SwitchesMetaparmAndDetection) {
  // Where no mouse switch is given, the mouse is the detected 0x20. A file name such as usa.mac is
  // not a switch, so METAPARM still applies and /H gives 0x0008; with /E:1 present METAPARM is
  // ignored and the result is 0x0200.
  const SelectCase cases[] = {
      {"lower case", {"/e:4", "/m:d"}, nullptr, 0x0230, 0x20},
      {"/E is the first /E row", {"/E"}, nullptr, 0x0210, 0x20},
      {"/A:1 skips /A", {"/A:1"}, nullptr, 0x0080, 0x20},
      {"later switch wins", {"/H", "/E:7"}, nullptr, 0x0232, 0x20},
      {"serial mouse", {"/m:2"}, nullptr, 0x0230, 0x12},
      {"switches joined in one argument", {"/E:1/M:1"}, nullptr, 0x0200, 0x11},
      {"METAPARM without switches", {"usa.mac"}, "/H", 0x0008, 0x20},
      {"METAPARM ignored with a switch", {"/E:1"}, "/H", 0x0200, 0x20},
      {"detection", {}, nullptr, 0x0230, 0x20},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.metaparm) {
      setenv("METAPARM", c.metaparm, 1);
    } else {
      // Clears both the previous row's value and one inherited from the shell, either of which
      // would change the rows that expect detection.
      unsetenv("METAPARM");
    }
    testing::internal::CaptureStdout();
    Select(c.args);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(graphicsDevice, c.graphics);
    EXPECT_EQ(mouseDevice, c.mouse);
  }
  unsetenv("METAPARM");
}

TEST_F(DevicesTest, OnlyArgumentsOfSwitchTokensAreDeviceSwitches) {
  // The whole argument has to split into switch tokens. /E:4/M:1 does, while /E:4/ ends in an
  // empty token and /E:44 has a character too many after the colon. This is what lets absolute
  // paths such as /usr/maps pass as ordinary arguments.
  const struct {
    const char* arg;
    bool isSwitch;
  } cases[] = {
      {"/E:4", true},         {"/m", true},       {"/?", true},           {"/E:4/M:1", true},
      {"/1", true},           {"/M:D/2/H", true}, {"/usr/maps", false},   {"/E:4/", false},
      {"/E:", false},         {"/", false},       {"-A/tmp/maps", false}, {"maps/usa.mac", false},
      {"/home/a.mac", false}, {"/E:44", false},   {"//", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDeviceSwitchArg(c.arg), c.isSwitch) << c.arg;
}

TEST_F(DevicesTest, ChoiceIsPrinted) {
  testing::internal::CaptureStdout();
  Select({"/E:4"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Display: IBM EGA, 640x350 16 color\nMouse:   Microsoft compatible mouse driver\n");
}

TEST_F(DevicesTest, DetectionRules) {
  // The code is not simply a copy of the bits: 0x0230 as detected bits gives code 0x0210, while
  // 0x0238 gives 0x0230.
  const struct {
    uint16_t bits, code;
  } cases[] = {
      {0x4140, 0x4140}, {0x0238, 0x0230}, {0x0218, 0x0200}, {0x0300, 0x0232}, {0x0310, 0x0233},
      {0x02F0, 0x0230}, {0x0230, 0x0210}, {0x0081, 0x0082}, {0x0004, 0x0006}, {0x0012, 0x0013},
      {0x2000, 0x2000}, {0x0801, 0x0801}, {0x0040, 0x0042}, {0x0000, 0x0000},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectGraphics(c.bits), c.code) << std::hex << c.bits;
  // Bit 0x20 wins over the two serial port bits when they are set together.
  EXPECT_EQ(DetectMouse(0x23), 0x20);
  EXPECT_EQ(DetectMouse(0x03), 0x12) << "COM2 before COM1";
  EXPECT_EQ(DetectMouse(0x01), 0x11);
  EXPECT_EQ(DetectMouse(0x00), 0);
}

TEST_F(DevicesTest, ListingHas64GraphicsAnd6InputRows) {
  testing::internal::CaptureStdout();
  PrintDeviceListing();
  std::string out = testing::internal::GetCapturedStdout();
  int graphicsRows = 0;
  // Both tables end with a row whose code is 0, which these loops rely on to stop.
  for (const GraphicsDevice* d = graphicsDevices; d->code; ++d) ++graphicsRows;
  int inputRows = 0;
  for (const InputDevice* d = inputDevices; d->code; ++d) ++inputRows;
  EXPECT_EQ(graphicsRows, 64);
  EXPECT_EQ(inputRows, 6);
  char row[128];
  // Uses the column widths of the listing, so a change to its layout has to be made here too.
  snprintf(row, sizeof row, "\n %-5s   - %-30s %4d x %4d   %s", "/E:4", "IBM EGA", 640, 350, "16");
  EXPECT_NE(out.find(row), std::string::npos);
  snprintf(row, sizeof row, "\n %-5s   - %-30s %4d x %4d   %s", "/H", "Hercules", 720, 348,
           "monochrome");
  EXPECT_NE(out.find(row), std::string::npos);
  EXPECT_EQ(out.find("No graphics adaptors"), std::string::npos) << "end rows are not listed";
}

// /A:2 is accepted as a switch, but starting the display fails. The message is built from the
// status winit returned, so the test does not fix a particular number beyond requiring it not to
// be 0.
TEST_F(DevicesTest, UnservedModeFailsWithTheKitsStatus) {
  Args args({"/A:2"});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = winit(args.argc(), args.argv());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "atlas16: winit(): " + std::to_string(status) + " returned from InitGrafix()\n");
  EXPECT_NE(status, 0);
}

TEST_F(DevicesTest, ServedModesStartWithTheirOwnGeometry) {
  Args args({"/E:7"});
  testing::internal::CaptureStdout();
  ASSERT_EQ(winit(args.argc(), args.argv()), 0);
  testing::internal::GetCapturedStdout();
  // Screen edges are inclusive, so a width of 640 ends at 639 and a height of 480 at 479.
  EXPECT_EQ(screenRect.right, 639);
  EXPECT_EQ(screenRect.bottom, 479);
  EXPECT_EQ(menuBarRect.bottom, 13);
  EXPECT_EQ(pointerX, 7);
  EXPECT_EQ(pointerY, 21);
}

}  // namespace

namespace {

// StartDisplay reports success, so the lack of adapter bits is the one thing that can make the
// selection fail.
class NoAdapterBackend : public Backend {
 public:
  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override { return false; }
  uint32_t Ticks() override { return 0; }
  uint16_t AdapterBits() override { return 0; }
};

TEST(DevicesDeathTest, NoAdapterEndsWithStatus1) {
  NoAdapterBackend backend;
  SetBackend(&backend);
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The empty
  // argument list leaves no switch that could choose a display in place of detection.
  EXPECT_EXIT(SelectDevices(0, nullptr), testing::ExitedWithCode(1), "");
  // The backend is a local object, so the global pointer must be cleared before it goes out of
  // scope.
  SetBackend(nullptr);
}

}  // namespace
