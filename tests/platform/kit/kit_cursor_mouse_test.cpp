#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit_test_util.h"

namespace {

class KitPointer : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetBackend(&backend);
    ResetMouse();
  }
  void TearDown() override {
    ResetMouse();
    // The backend is a member of the fixture, so it must be detached before the fixture is
    // destroyed.
    SetBackend(nullptr);
  }

  RecordingBackend backend;
};

TEST_F(KitPointer, ShowAndHideNest) {
  // The level starts at -1 and the pointer shows only at 0. Below, two hides take it from 0 to -2,
  // so the first show reaches -1, still hidden, and the second reaches 0.
  EXPECT_EQ(CursorLevel(), -1);
  EXPECT_FALSE(CursorVisible());
  ShowCursor();
  EXPECT_TRUE(CursorVisible());
  ShowCursor();  // never above 0
  EXPECT_EQ(CursorLevel(), 0);
  HideCursor();
  HideCursor();
  ShowCursor();
  EXPECT_FALSE(CursorVisible());
  ShowCursor();
  EXPECT_TRUE(CursorVisible());
}

TEST_F(KitPointer, Shapes) {
  const CursorShape& arrow = CursorShapeOf(kCursorArrow);
  // An unknown style gives the arrow itself, not a copy.
  EXPECT_EQ(&CursorShapeOf(42), &arrow);
  for (int style : {kCursorArrow, kCursorCross, kCursorDrag, kCursorBusy}) {
    const CursorShape& s = CursorShapeOf(style);
    // Masks are 16 x 16 with the leftmost pixel in bit 15, so the hot spot must stay within 0..15
    // for the shift below.
    EXPECT_TRUE(s.hotX >= 0 && s.hotX < 16 && s.hotY >= 0 && s.hotY < 16) << style;
    // The hot spot is on a drawn pixel.
    EXPECT_EQ(s.andMask[s.hotY] & (0x8000 >> s.hotX), 0) << style;
    if (style != kCursorArrow) {
      EXPECT_NE(memcmp(&s, &arrow, sizeof s), 0) << style;
    }
  }
}

TEST_F(KitPointer, MoveCursorTellsTheBackendAndTheDevice) {
  MoveCursor(7, 21);
  EXPECT_EQ(CursorX(), 7);
  EXPECT_EQ(CursorY(), 21);
  EXPECT_EQ(backend.movedX, 7);
  EXPECT_EQ(backend.movedY, 21);
  int16_t x, y;
  // The position follows MoveCursor although no mouse has been started.
  MousePosition(&x, &y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 21);
}

TEST_F(KitPointer, FrameShowsThePaletteAndThePointerLiesOverIt) {
  PenColor(9);
  Rect r{0, 0, 639, 349};
  FillRect(&r, kPatPen);
  int16_t table[16] = {};
  table[9] = 0x3C;  // light red: primary and secondary red, secondary green
  WritePalette(0, 15, table);
  // Lies over the pixel checked in the frame, which would turn black if the pointer were drawn in.
  MoveCursor(100, 100);
  std::vector<uint32_t> frame;
  int w = 0, h = 0;
  PointerImage pointer;
  EXPECT_FALSE(ComposePointer(&pointer));  // hidden
  ShowCursor();
  ComposeFrame(&frame, &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 350);
  // Primary red gives 0xAA and each of the three secondary bits 0x55, so 0x3C comes out as red FF,
  // green 55, blue 55.
  EXPECT_EQ(frame[100 * 640 + 100], 0xFFFF5555u);  // never in the frame
  ASSERT_TRUE(ComposePointer(&pointer));
  auto at = [&](int x, int y) { return pointer.pixels[y * kPointerSide + x]; };
  EXPECT_EQ(at(pointer.hotX, pointer.hotY), 0xFF000000u);          // the arrow's black tip
  EXPECT_EQ(at(pointer.hotX + 1, pointer.hotY + 2), 0xFFFFFFFFu);  // white inside
  EXPECT_EQ(at(15, 0), 0u);                                        // transparent beside it
  EXPECT_EQ(ScreenPixel(100, 100), 9);                             // never drawn into the screen
}

TEST_F(KitPointer, OnePlaneModesUseTheFirstTwoEntries) {
  ASSERT_EQ(InitGrafix(0x0200), kGrafixOk);
  // The mode has changed, so the port is set up again on the new one-plane screen.
  InitPort(&port);
  Rect r{0, 0, 9, 0};
  PenColor(15);
  FillRect(&r, kPatPen);
  // Entry 0 colours the clear bits and entry 1 the set ones. Pixel 9 is the last one painted, so
  // pixel 10 shows entry 0, green.
  int16_t table[2] = {0x02, 0x3F};
  WritePalette(0, 1, table);
  std::vector<uint32_t> frame;
  int w = 0, h = 0;
  ComposeFrame(&frame, &w, &h);
  EXPECT_EQ(frame[5], 0xFFFFFFFFu);
  EXPECT_EQ(frame[10], 0xFF00AA00u);
}

TEST_F(KitPointer, ReadMouseNeedsADeviceAndNews) {
  EXPECT_EQ(QueryMouse(), 0x11);
  int16_t x = 3, y = 4;
  EXPECT_LT(ReadMouse(&x, &y), 0);  // no device
  // The backend is polled even when no device has been started.
  EXPECT_EQ(backend.polls, 1);
  InitMouse(0x20);
  EXPECT_EQ(MouseDevice(), 0x20);
  EXPECT_LT(ReadMouse(&x, &y), 0);  // nothing new
  EXPECT_EQ(backend.polls, 2);
  // A read without news leaves the caller's variables as they were.
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  PostMouseReport(50, 60, 0);
  EXPECT_EQ(ReadMouse(&x, &y), 0);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  PostMouseReport(51, 61, 1);
  StopMouse();
  // Stopping throws away reports that were not read.
  EXPECT_FALSE(MouseReportPending());
  EXPECT_LT(ReadMouse(&x, &y), 0);
}

TEST_F(KitPointer, MotionMergesButtonChangesStay) {
  InitMouse(0x20);
  PostMouseReport(1, 1, 0);
  PostMouseReport(2, 2, 0);
  PostMouseReport(3, 3, 0);
  PostMouseReport(4, 4, 1);  // press
  PostMouseReport(5, 5, 1);  // dragging
  PostMouseReport(6, 6, 1);
  PostMouseReport(6, 6, 0);  // release
  PostMouseReport(7, 7, 0);
  struct Want {
    int16_t x, y, buttons;
  } wants[] = {{3, 3, 0}, {4, 4, 1}, {6, 6, 1}, {6, 6, 0}, {7, 7, 0}};
  for (const Want& w : wants) {
    int16_t x = -1, y = -1;
    EXPECT_EQ(ReadMouse(&x, &y), w.buttons);
    EXPECT_EQ(x, w.x);
    EXPECT_EQ(y, w.y);
  }
  int16_t x, y;
  EXPECT_LT(ReadMouse(&x, &y), 0);
}

// Reports queued before the program moves the pointer elsewhere come at the new position, their
// buttons kept; a move to where the pointer was read leaves later positions alone.
TEST_F(KitPointer, ReportsQueuedBeforeAMoveComeWhereThePointerWent) {
  InitMouse(0x20);
  int16_t x = -1, y = -1;
  PostMouseReport(10, 10, 1);  // press
  PostMouseReport(10, 10, 0);  // release
  PostMouseReport(30, 30, 0);
  ASSERT_EQ(ReadMouse(&x, &y), 1);
  MoveCursor(x, y);
  EXPECT_EQ(ReadMouse(&x, &y), 0);
  EXPECT_EQ(x, 10);
  MoveCursor(200, 100);
  EXPECT_EQ(ReadMouse(&x, &y), 0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  PostMouseReport(40, 40, 1);
  EXPECT_EQ(ReadMouse(&x, &y), 1);
  EXPECT_EQ(x, 40) << "a report made after the move keeps its position";
}

TEST_F(KitPointer, UnreadReportsKeepTheLatest) {
  // A program that reads no pointer for a long time (a prompt takes keys alone) holds no more
  // than the device does: the latest reports.
  InitMouse(0x20);
  // The button flips each time, so nothing merges and the queue really overflows.
  for (int i = 0; i < 100000; ++i) PostMouseReport(i % 640, 5, i & 1);
  int reports = 0;
  int16_t x = -1, y = -1, lastX = -1;
  while (ReadMouse(&x, &y) >= 0) {
    ++reports;
    lastX = x;
  }
  // The queue holds 32 reports and drops the oldest; the last one read is number 99999, at x =
  // 159.
  EXPECT_EQ(reports, 32);
  EXPECT_EQ(lastX, 99999 % 640);
}

TEST_F(KitPointer, ReportsAreClampedToTheLimit) {
  InitMouse(0x20);
  Rect limit{0, 0, 639, 349};
  LimitMouse(&limit);
  struct Case {
    int x, y;
    // Each axis is clamped on its own, and the limit's right and bottom edges are still allowed.
    int16_t wantX, wantY;
  } cases[] = {{-5, 10, 0, 10}, {700, 400, 639, 349}, {320, -1, 320, 0}, {639, 349, 639, 349}};
  int buttons = 0;
  for (const Case& c : cases) {
    buttons ^= 1;  // a button change each time, so that nothing merges
    PostMouseReport(c.x, c.y, buttons);
    int16_t x, y;
    EXPECT_EQ(ReadMouse(&x, &y), buttons);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
  }
}

}  // namespace
