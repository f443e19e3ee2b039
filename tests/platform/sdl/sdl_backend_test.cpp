/*
 * Runs the window backend on SDL's dummy video driver and checks what it leaves behind: the saved
 * size, aspect and full-screen flag, the screen's dirty mark and the time polls take. The fixture
 * points the settings at a folder of its own, where a backend picks up what the run before it
 * saved. Tests plant that file with SaveWindowState or let earlier runs write it, then read it
 * back with LoadWindowState after StopDisplay. The tests of a failing driver and of the clock do
 * without the fixture.
 */
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ega/planes.h"
#include "platform/window_state.h"

namespace {

// The window's settings go to a folder of the test's own.
class SdlWindowState : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run side by side out of each other's settings.
    config_ =
        std::filesystem::path(testing::TempDir()) / ("atlas16-sdl-" + std::to_string(getpid()));
    // Process numbers come round again, so a folder left by an earlier program is removed first.
    std::filesystem::remove_all(config_);
    // Both variables must be in place before a test starts its backend, which looks for its
    // settings and its video driver through them.
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EgaSetMode(640, 350, 4);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config_);
  }
  std::filesystem::path File() const { return config_ / "atlas16/window.conf"; }
  std::filesystem::path config_;
};

// Runs in turn on the dummy display of 1024 x 768, each leaving what the next one finds.
TEST_F(SdlWindowState, RunsInTurnLeaveSizesInReach) {
  // At 4:3, scale 2 would need 1280 x 960, too much for this display, so one step of 640 x 480 is
  // left. The second run leaves 640 x 350 marked as square, which the third, back at 4:3, must not
  // take over.
  struct Run {
    const char* name;
    WindowLook look;
    int width, height;  // what it leaves
    Aspect aspect;
  } runs[] = {
      {"--scale 2: fitted in whole steps",
       {2, WindowMode::Windowed, Aspect::FourThree, true},
       640,
       480,
       Aspect::FourThree},
      {"--aspect off", {1, WindowMode::Windowed, Aspect::Square}, 640, 350, Aspect::Square},
      {"then a plain run: not squeezed", {}, 640, 480, Aspect::FourThree},
  };
  std::string warning;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    std::unique_ptr<Backend> b = MakeSdlBackend(run.look);
    ASSERT_EQ(b->StartDisplay(640, 350), 0);
    b->StopDisplay();
    auto saved = LoadWindowState(File().string(), &warning);
    ASSERT_TRUE(saved) << warning;
    EXPECT_EQ(saved->width, run.width);
    EXPECT_EQ(saved->height, run.height);
    EXPECT_EQ(saved->aspect, run.aspect);
  }
}

TEST_F(SdlWindowState, RemembersTheWindowUnlessTheCommandLineSaysOtherwise) {
  std::string warning, error;
  // Larger than the display: opened and left at the largest that fits.
  ASSERT_TRUE(SaveWindowState(File().string(), {2880, 2160, false}, &error)) << error;
  {
    std::unique_ptr<Backend> b = MakeSdlBackend({});
    ASSERT_EQ(b->StartDisplay(640, 350), 0);
    b->StopDisplay();
  }
  auto saved = LoadWindowState(File().string(), &warning);
  ASSERT_TRUE(saved) << warning;
  // The saved size and the display are both 4:3, so the shrunk window fills the display exactly.
  EXPECT_EQ(saved->width, 1024);
  EXPECT_EQ(saved->height, 768);

  // This size fits the display, and although it is not 4:3 it must come back unchanged.
  ASSERT_TRUE(SaveWindowState(File().string(), {900, 700, false}, &error)) << error;
  {
    std::unique_ptr<Backend> b = MakeSdlBackend({});  // no --scale: the remembered size
    ASSERT_EQ(b->StartDisplay(640, 350), 0);
    b->StopDisplay();
  }
  saved = LoadWindowState(File().string(), &warning);
  ASSERT_TRUE(saved) << warning;
  EXPECT_EQ(saved->width, 900);
  EXPECT_EQ(saved->height, 700);

  // Full screen is remembered, and keeps the size to go back to.
  ASSERT_TRUE(SaveWindowState(File().string(), {900, 700, true}, &error)) << error;
  // The first look names no mode, so the saved full screen stays. The second starts from what the
  // first left and asks for a window, which turns the flag off.
  for (WindowLook look :
       {WindowLook{}, WindowLook{1, WindowMode::Windowed, Aspect::FourThree, false, true}}) {
    std::unique_ptr<Backend> b = MakeSdlBackend(look);
    ASSERT_EQ(b->StartDisplay(640, 350), 0);
    // The size must outlast some polls in full screen too: 900 x 700 stays saved, not the
    // display's 1024 x 768.
    for (int i = 0; i < 3; ++i) b->Poll();
    b->StopDisplay();
    saved = LoadWindowState(File().string(), &warning);
    ASSERT_TRUE(saved) << warning;
    EXPECT_EQ(saved->width, 900);
    EXPECT_EQ(saved->height, 700);
    EXPECT_EQ(saved->fullscreen, !look.modeGiven) << "a given mode wins";
  }
}

TEST_F(SdlWindowState, DamagedSettingsAreAWarningAndTheDefaults) {
  // An ofstream does not create folders, so without this the damaged file would never be written.
  std::filesystem::create_directories(File().parent_path());
  // The unnamed stream closes at the end of the statement, so the line is on disk before the
  // backend starts.
  std::ofstream(File()) << "width=wide\n";
  std::unique_ptr<Backend> b = MakeSdlBackend({});
  testing::internal::CaptureStderr();
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "atlas16: " + File().string() + ": damaged at line 1; ignored\n");
  b->StopDisplay();
  std::string warning;
  // The run has replaced the damaged file: it now loads, and holds the default size.
  auto saved = LoadWindowState(File().string(), &warning);
  ASSERT_TRUE(saved) << warning;
  EXPECT_EQ(saved->width, 640);
  EXPECT_EQ(saved->height, 480);
}

TEST_F(SdlWindowState, StartsPollsAndStopsWithoutADisplay) {
  EgaSetMode(640, 350, 4);
  std::unique_ptr<Backend> b = MakeSdlBackend({2, WindowMode::Windowed, Aspect::FourThree});
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  b->ShowMapName("United States");
  // The mark stands for a changed screen; the polls must take the change up, which shows in the
  // mark being cleared.
  EgaMarkDirty();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(b->Poll());
  EXPECT_FALSE(EgaDirty());
  b->PointerMoved(320, 175);
  b->StopDisplay();
  // Started again, as after a return from text mode.
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  b->StopDisplay();
}

TEST(SdlBackend, NoDisplayFailsWithSdlsReason) {
  // SDL takes the driver's name from the environment when its video starts, so an unknown name
  // makes StartDisplay fail.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::unique_ptr<Backend> b = MakeSdlBackend({});
  testing::internal::CaptureStderr();
  EXPECT_NE(b->StartDisplay(640, 350), 0);
  // The wording is SDL's own, so the test asks only that some reason was printed.
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlBackend, TicksRunAtEighteenASecond) {
  std::unique_ptr<Backend> b = MakeSdlBackend({});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // At 18 a second, 300 ms hold 5.4 ticks, so five whole ones are due. The sleep may last longer
  // than asked, so there is no upper limit. The clock runs without StartDisplay.
  EXPECT_GE(b->Ticks(), 5u);
}

// Polls that only look for input while the program works (start-up lines, a print) must not
// idle: fifty of them at 10 ms each would hold the opening screen half a second.
TEST_F(SdlWindowState, PollsDoNotIdleWhileTheProgramIsAtWork) {
  std::unique_ptr<Backend> b = MakeSdlBackend({1, WindowMode::Windowed, Aspect::FourThree});
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  for (int i = 0; i < 3; ++i) b->Poll();  // the first frame shown
  auto start = std::chrono::steady_clock::now();
  {
    // Marks the program as at work until the closing brace; the check after the loop sees that the
    // mark is gone.
    AtWork atWork;
    for (int i = 0; i < 50; ++i) b->Poll();
  }
  auto spent = std::chrono::steady_clock::now() - start;
  // Half of the 500 ms that fifty idling polls would take, which leaves a slow machine some room.
  EXPECT_LT(spent, std::chrono::milliseconds(250));
  EXPECT_FALSE(ProgramAtWork());
  b->StopDisplay();
}

}  // namespace
