#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/ega/planes.h"

namespace {

TEST(SdlBackend, StartsPollsAndStopsWithoutADisplay) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EgaSetMode(640, 350, 4);
  std::unique_ptr<Backend> b = MakeSdlBackend({2, WindowMode::Windowed, Aspect::FourThree});
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  EgaMarkDirty();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(b->Poll());
  EXPECT_FALSE(EgaDirty());
  b->PointerMoved(320, 175);
  b->StopDisplay();
  // Started again, as after a return from text mode.
  ASSERT_EQ(b->StartDisplay(640, 350), 0);
  b->StopDisplay();
  unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlBackend, NoDisplayFailsWithSdlsReason) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::unique_ptr<Backend> b = MakeSdlBackend({});
  testing::internal::CaptureStderr();
  EXPECT_NE(b->StartDisplay(640, 350), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlBackend, TicksRunAtEighteenASecond) {
  std::unique_ptr<Backend> b = MakeSdlBackend({});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_GE(b->Ticks(), 5u);
}

}  // namespace
