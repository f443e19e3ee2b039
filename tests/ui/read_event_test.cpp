/*
 * Feeds keys and pointer reports to ReadEvent and checks both the word it returns and the position
 * it leaves in x and y. The word is 0 for a move or an ignored key, -1 when there is nothing to
 * give, 4 for Enter, and the character times 256 for a letter. x and y go in as the current
 * position and are updated in place, so successive reads in one test build on each other.
 */
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/idle_polls.h"

namespace {

using ReadEventTest = AppTest;

struct KeyCase {
  const char* name;
  int16_t x, y;
  uint16_t key;
  int16_t word;  // first ReadEvent result
  int16_t wantX, wantY;
};

TEST_F(ReadEventTest, KeyTable) {
  // Arrow keys go to the next stop (7, 21, 35) rather than by a fixed distance: right from 10
  // gives 21, right from 0 gives 7. Left from 7 has no lower stop and ends at 0.
  const KeyCase cases[] = {
      {"right from 0", 0, 21, kKeyRight, 0, 7, 21},
      {"right from 7", 7, 21, kKeyRight, 0, 21, 21},
      {"right from between", 10, 21, kKeyRight, 0, 21, 21},
      {"left from 21", 21, 21, kKeyLeft, 0, 7, 21},
      {"left from 7 clamps", 7, 21, kKeyLeft, 0, 0, 21},
      {"up from 7 clamps", 7, 7, kKeyUp, 0, 7, 0},
      {"up from 35", 7, 35, kKeyUp, 0, 7, 21},
      {"down from 21", 7, 21, kKeyDown, 0, 7, 35},
      {"down at the bottom clamps", 7, 349, kKeyDown, 0, 7, 349},
      {"digit 8 up one pixel", 100, 100, KeyForChar('8'), 0, 100, 99},
      {"digit 2 down one pixel", 100, 100, KeyForChar('2'), 0, 100, 101},
      {"digit 4 left one pixel", 100, 100, KeyForChar('4'), 0, 99, 100},
      {"digit 6 right one pixel", 100, 100, KeyForChar('6'), 0, 101, 100},
      {"digit 4 clamps at 0", 0, 100, KeyForChar('4'), 0, 0, 100},
      {"enter clicks", 50, 50, kKeyEnter, 4, 50, 50},
      {"home", 50, 50, kKeyHome, 0x80, 50, 50},
      {"page up", 50, 50, kKeyPgUp, 0x40, 50, 50},
      {"end", 50, 50, kKeyEnd, 0x20, 50, 50},
      {"page down", 50, 50, kKeyPgDn, 0x10, 50, 50},
      {"letter", 50, 50, KeyForChar('t'), 't' * 256, 50, 50},
      {"escape", 50, 50, kKeyEscape, 27 * 256, 50, 50},
      {"F1 does nothing", 50, 50, kKeyF1, 0, 50, 50},
      {"character 200 does nothing", 50, 50, 200, 0, 50, 50},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A key or pending move left by the previous row would otherwise be read as this row's result.
    ResetKeyboard();
    keyMovePending = 0;
    int16_t x = c.x;
    int16_t y = c.y;
    PushKey(c.key);
    EXPECT_EQ(ReadEvent(&x, &y), c.word);
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
    // The limit of 3 keeps a move that is reported over and over from hanging the test.
    int moves = 0;
    while (ReadEvent(&x, &y) == 0 && moves < 3) ++moves;
    EXPECT_LE(moves, 1) << "a keyboard move is reported once";
  }
}

TEST_F(ReadEventTest, PointerNewsComesBeforeTheKeyboard) {
  int16_t x = 0;
  int16_t y = 0;
  PushKey(KeyForChar('q'));
  Report(30, 40, 1);
  EXPECT_EQ(ReadEvent(&x, &y), 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(ReadEvent(&x, &y), 'q' * 256);
}

TEST_F(ReadEventTest, SeveralMovesBeforeAClickAreTakenInOneRead) {
  int16_t x = 7;
  int16_t y = 21;
  PushKey(kKeyRight);
  PushKey(kKeyRight);
  PushKey(kKeyEnter);
  // Both moves are folded into the click's read: 7 to 21 to 35, then Enter gives 4.
  EXPECT_EQ(ReadEvent(&x, &y), 4);
  EXPECT_EQ(x, 35);
}

// The read after a key's word reports where the key left the pointer (the index window moves it
// to a cell); that read has something to give, so it does not idle. The read after it may.
TEST_F(ReadEventTest, AKeysPointerMoveComesWithoutIdling) {
  int16_t x = 7, y = 21;
  PushKey(KeyForChar('n'));
  ASSERT_EQ(ReadEvent(&x, &y), 'n' * 256);
  IdlePolls polls;
  EXPECT_EQ(ReadEvent(&x, &y), 0);
  EXPECT_EQ(polls.Idle(), 0);
  EXPECT_EQ(ReadEvent(&x, &y), -1);
  EXPECT_GT(polls.Idle(), 0);
}

}  // namespace
