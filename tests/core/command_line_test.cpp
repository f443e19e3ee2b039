// Command lines as users type them on Linux: the devices they choose and the start-up macro
// that runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "script/command.h"
#include "support/app_fixture.h"
#include "support/run_program.h"

namespace {

// A directory D, the current one while the test runs:
//   D/start.mac        sets palette entry 1
//   D/maps/start.mac   sets entry 2
//   D/atlas/go.mac     sets entry 3
class CommandLineTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // AppTest has already run its own set-up, so the opening state is put back to 0 here, before a
    // test reads a command line.
    openingState = 0;
    dir_ = TestDir("cmdline");
    std::filesystem::create_directories(dir_ / "maps");
    std::filesystem::create_directories(dir_ / "atlas");
    WriteWholeFile(dir_ / "start.mac", "palette set 1 3F\n");
    WriteWholeFile(dir_ / "maps/start.mac", "palette set 2 3F\n");
    WriteWholeFile(dir_ / "atlas/go.mac", "palette set 3 3F\n");
    cwd_ = std::filesystem::current_path();
    // Arguments such as "start.mac" and "-Amaps" are relative, so the test must run from inside
    // this directory. The old one is saved first for TearDown to return to.
    std::filesystem::current_path(dir_);
    // Values inherited from the user's shell could otherwise change the devices or the macro that
    // a case finds.
    for (const char* v : {"APATH", "MPATH", "SPATH", "TPATH", "METAPARM"}) unsetenv(v);
  }
  void TearDown() override {
    unsetenv("METAPARM");
    // Go back before deleting, so that the process is not left standing in a removed directory.
    std::filesystem::current_path(cwd_);
    std::filesystem::remove_all(dir_);
    AppTest::TearDown();
  }

  // Selects the devices and reads the switches as start-up does, then runs the start-up macro;
  // returns the palette entries its lines set.
  static std::string Start(std::vector<std::string> args) {
    // The name goes in before any pointer is taken: inserting later could move the strings and
    // leave argv dangling. The vector is the function's own copy, so argv may point to writable
    // text.
    args.insert(args.begin(), "atlas16");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    testing::internal::CaptureStdout();
    SelectDevices(argc, argv.data());
    testing::internal::GetCapturedStdout();
    ReadSettings(argc, argv.data());
    // Blacken the whole palette first, so that a 0x3F found below was set by this run and not left
    // by the previous case.
    static constexpr int16_t kBlack[kPaletteSize] = {};
    WritePalette(0, kPaletteSize - 1, kBlack);
    // Return before macroArg is made into a string, since building a std::string from a null
    // pointer is undefined.
    if (!macroArg) return "no macro";
    int16_t status = DoCommand(("macro " + std::string(macroArg)).c_str());
    std::string ran;
    // Each entry found at 0x3F adds its own digit, so D/maps/start.mac alone gives "2", and two
    // macros running would give two digits.
    for (int i = 1; i <= 3; ++i) {
      if (PaletteEntry(i) == 0x3F) ran += std::to_string(i);
    }
    return status == 0 ? ran : "status " + std::to_string(status);
  }

  std::filesystem::path dir_, cwd_;
};

TEST_F(CommandLineTest, DevicesAndTheStartupMacro) {
  const std::string d = dir_.string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* metaparm;  // nullptr: not set
    uint16_t graphics;
    uint16_t mouse;
    // The digit tells which copy ran. "start.mac" exists in both D and D/maps, so "2" proves that
    // the switch's directory was used, while "1" with -S, -T and -P shows that those leave the
    // macro lookup alone.
    const char* ran;
  } cases[] = {
      {"-A with an absolute path", {"-A" + d + "/maps", "start.mac"}, nullptr, 0x0230, 0x20, "2"},
      {"-A with ./", {"-A./maps", "start.mac"}, nullptr, 0x0230, 0x20, "2"},
      {"-A with a relative path", {"-Amaps", "start.mac"}, nullptr, 0x0230, 0x20, "2"},
      {"-M before -A", {"-M" + d + "/maps", "-A/nowhere", "start.mac"}, nullptr, 0x0230, 0x20, "2"},
      {"-S, -T and -P with paths",
       {"-S" + d + "/maps", "-T./atlas", "-P" + d + "/print.set", "start.mac"},
       nullptr,
       0x0230,
       0x20,
       "1"},
      {"an absolute macro path", {d + "/atlas/go.mac"}, nullptr, 0x0230, 0x20, "3"},
      {"a relative macro path", {"atlas/go.mac"}, nullptr, 0x0230, 0x20, "3"},
      {"joined switches", {"/E:7/M:1", "start.mac"}, nullptr, 0x0232, 0x11, "1"},
      {"switches beside paths",
       {"/e:1", "-A" + d + "/maps", "/m:2", "start.mac"},
       nullptr,
       0x0200,
       0x12,
       "2"},
      {"METAPARM when only paths hold '/'",
       {"-A" + d + "/maps", "start.mac"},
       "/H",
       0x0008,
       0x20,
       "2"},
      {"METAPARM ignored beside a switch", {"/E:4", d + "/atlas/go.mac"}, "/H", 0x0230, 0x20, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStartupState();
    if (c.metaparm) {
      setenv("METAPARM", c.metaparm, 1);
    } else {
      // Without this, "/H" from an earlier case would still be set for a later one that expects no
      // variable.
      unsetenv("METAPARM");
    }
    EXPECT_EQ(Start(c.args), c.ran);
    EXPECT_EQ(graphicsDevice, c.graphics);
    EXPECT_EQ(mouseDevice, c.mouse);
  }
}

}  // namespace
