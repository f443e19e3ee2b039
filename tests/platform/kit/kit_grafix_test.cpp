/*
 * Checks how InitGrafix turns a mode code into a screen, port and plane memory, and which status
 * it returns when it cannot. A recording backend stands in for the window, so the tests can read
 * the size it was started with, count its stops and make its start fail. The later tests set a
 * mode first and then check display switching and the palette.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit_test_util.h"
#include "platform/dos/errors.h"
#include "platform/ega/planes.h"

namespace {

class KitGrafix : public ::testing::Test {
 protected:
  void SetUp() override { SetBackend(&backend); }
  // The backend is taken out before the fixture destroys it, and before the mode is set again, so
  // that this last call does not reach it.
  void TearDown() override {
    SetBackend(nullptr);
    InitGrafix(0x0230);
  }

  RecordingBackend backend;
};

TEST_F(KitGrafix, ModesSetUpTheScreen) {
  // The sign of the code does not change the resulting screen for 0x0230, which is listed both
  // ways.
  struct Case {
    int code, width, height, planes;
  } cases[] = {{0x0230, 640, 350, 4},  {-0x0230, 640, 350, 4}, {0x0200, 640, 350, 1},
               {-0x0008, 720, 348, 1}, {0x0232, 640, 480, 4},  {-0x664A, 1024, 768, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(InitGrafix(c.code), kGrafixOk);
    EXPECT_EQ(backend.startedW, c.width);
    EXPECT_EQ(backend.startedH, c.height);
    Rect r;
    ScreenRect(&r);
    EXPECT_EQ(r.right, c.width - 1);
    EXPECT_EQ(r.bottom, c.height - 1);
    Bitmap* bm = ScreenBitmap();
    EXPECT_EQ(bm->devKind, kDevDisplay);
    EXPECT_EQ(bm->planes, c.planes);
    EXPECT_EQ(bm->bytesPerRow, c.width / 8);
    for (int p = 0; p < c.planes; ++p) {
      // The last row's address shows that rows lie one after another: for 640 x 350 it is 349 *
      // 640 / 8 = 27920 bytes into the plane.
      EXPECT_EQ(bm->rowTable[p][c.height - 1], EgaPlane(p) + (c.height - 1) * c.width / 8);
    }
    // The current port is a port over the whole screen.
    Port* port;
    GetPort(&port);
    EXPECT_EQ(port->bitmap, bm);
    EXPECT_EQ(port->portRect.right, c.width - 1);
    EXPECT_EQ(port->pen.penColor, -1);
    EXPECT_EQ(CursorLevel(), -1);
  }
}

TEST_F(KitGrafix, Failures) {
  EXPECT_EQ(InitGrafix(0x0013), kGrafixBadDevice);
  EXPECT_EQ(InitGrafix(0), kGrafixBadDevice);
  // The code itself is valid here, so the status comes from the backend's refusal to start.
  backend.startResult = 1;
  EXPECT_EQ(InitGrafix(-0x0230), kGrafixNoDisplay);
}

// A screen the memory does not hold is the kit's status, not an exception that ends the
// program; the screen set up before stays.
TEST_F(KitGrafix, NoMemoryForTheScreen) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps its own memory outside the process's limit";
#else
  ASSERT_EQ(InitGrafix(-0x0230), kGrafixOk);
  // The memory limit and the exhausted heap stay in a child process. It leaves through _exit,
  // which skips the test framework's own ending, with 98 or 99 for a failed set-up and 1 to 3 for
  // a failed check.
  pid_t pid = fork();
  if (pid == 0) {
    // No room to grow, and the free memory taken but for 64 KB: a plane of 1024 x 768 is 96 KB.
    long pages = 0;
    // The first number in statm is the process's total size in pages; as the limit, it leaves the
    // address space no room to grow.
    FILE* statm = fopen("/proc/self/statm", "r");
    if (!statm || fscanf(statm, "%ld", &pages) != 1) _exit(99);
    fclose(statm);
    rlim_t size = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limit = {size, size};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(98);
    void* held = nullptr;  // a chain through the blocks themselves
    while (void** block = static_cast<void**>(malloc(4096))) {
      *block = held;
      held = block;
    }
    // Gives back 16 * 4096 = 65536 bytes, less than the 1024 * 768 / 8 = 98304 that one plane
    // needs. The link is read before its block is freed.
    for (int i = 0; i < 16 && held; ++i) {
      void* next = *static_cast<void**>(held);
      free(held);
      held = next;
    }
    if (InitGrafix(-0x664A) != kGrafixNoMemory) _exit(1);
    if (dosErrno != kENoMemory) _exit(2);
    Rect r;
    ScreenRect(&r);
    if (r.right != 639 || r.bottom != 349 || EgaMode().width != 640) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST_F(KitGrafix, DisplaySwitchAndAdapterBits) {
  ASSERT_EQ(InitGrafix(-0x0230), kGrafixOk);
  Rect r{0, 0, 639, 349};
  // Fills the screen with a nonzero colour, so that the zeros read after the switch to graphics
  // prove it was cleared.
  FillRect(&r, kPatPen);
  SetDisplay(kDisplayGraphics);
  EXPECT_EQ(ScreenPixel(0, 0), 0);
  EXPECT_EQ(ScreenPixel(639, 349), 0);
  EXPECT_EQ(backend.stops, 0);
  SetDisplay(kDisplayText);
  EXPECT_EQ(backend.stops, 1);
  // Detection reads these bits as an EGA with an enhanced display: both 0x208 and 0x30 set.
  EXPECT_EQ(QueryGraphics() & 0x208, 0x208);
  EXPECT_EQ(QueryGraphics() & 0x30, 0x30);
}

TEST_F(KitGrafix, Palette) {
  ASSERT_EQ(InitGrafix(-0x0230), kGrafixOk);
  const uint8_t standard[16] = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PaletteEntry(i), standard[i]) << i;
  // The entry for 15 is 0x7F but reads back as 0x3F: six bits are kept.
  int16_t table[3] = {0x3F, 0x7F, 0x01};
  WritePalette(14, 16, table);  // entries past 15 are left alone
  EXPECT_EQ(PaletteEntry(14), 0x3F);
  EXPECT_EQ(PaletteEntry(15), 0x3F);
  EXPECT_EQ(PaletteEntry(13), 0x3D);
  // The low three bits add 0xAA to blue, green and red, the next three add 0x55. So 0x14 (binary
  // 010100) is red 0xAA and green 0x55, which gives 0xAA5500.
  struct Case {
    uint8_t reg;
    uint32_t rgb;
  } cases[] = {{0x00, 0x000000}, {0x01, 0x0000AA}, {0x14, 0xAA5500}, {0x07, 0xAAAAAA},
               {0x38, 0x555555}, {0x3F, 0xFFFFFF}, {0x3C, 0xFF5555}};
  for (const Case& c : cases) EXPECT_EQ(EgaColorRgb(c.reg), c.rgb) << int(c.reg);
}

}  // namespace
