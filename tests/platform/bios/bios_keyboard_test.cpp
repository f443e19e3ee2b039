/*
 * Checks the key buffer, the polling and waiting reads and the character-to-key table against a
 * scripted host. A read that finds no key polls the backend, which pushes a key or requests the
 * end of the run. Buffer, quit request and backend are shared by the whole process, so the fixture
 * clears them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/ticks.h"

namespace {

// Delivers one scripted action per poll: a key, or (0) a quit request.
class ScriptBackend : public Backend {
 public:
  explicit ScriptBackend(std::vector<uint16_t> script) : script_(std::move(script)) {}
  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override {
    ++polls;
    // A used-up script gives neither key nor quit, so a script for a waiting ReadKey must end in
    // one of them.
    if (next_ >= script_.size()) return false;
    uint16_t action = script_[next_++];
    if (action == 0) {
      RequestHostQuit();
    } else if (action != kIdle) {
      PushKey(action);
    }
    return action != kIdle;
  }
  // Time moves by one tick per poll: after three polls it reads 1003.
  uint32_t Ticks() override { return 1000 + polls; }

  static constexpr uint16_t kIdle = 0xFFFF;
  int polls = 0;

 private:
  std::vector<uint16_t> script_;
  size_t next_ = 0;
};

class BiosKeyboard : public testing::Test {
 protected:
  void SetUp() override {
    ResetKeyboard();
    ResetHostQuit();
  }
  void TearDown() override {
    // The backend is a local of the test body and is gone by now, so the pointer to it must not
    // stay set.
    SetBackend(nullptr);
    ResetKeyboard();
    ResetHostQuit();
  }
};

TEST_F(BiosKeyboard, FullBufferDropsNewKeys) {
  // Keys run from 1 because ReadKey returns 0 when the run ends; the last three find the buffer
  // full.
  for (int i = 1; i <= kKeyBufferSize + 3; ++i) PushKey(static_cast<uint16_t>(i));
  for (int i = 1; i <= kKeyBufferSize; ++i) EXPECT_EQ(ReadKey(), i);
  // Reading made room again.
  PushKey(kKeyEnter);
  EXPECT_EQ(ReadKey(), kKeyEnter);
}

TEST_F(BiosKeyboard, KeyWaitingPollsOnce) {
  ScriptBackend backend({ScriptBackend::kIdle, kKeyEscape});
  SetBackend(&backend);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(backend.polls, 1);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(backend.polls, 2);
  EXPECT_EQ(ReadKey(), kKeyEscape);
  EXPECT_EQ(backend.polls, 2);  // the key was there: no wait
}

TEST_F(BiosKeyboard, ReadKeyWaitsForAKey) {
  ScriptBackend backend({ScriptBackend::kIdle, ScriptBackend::kIdle, kKeyF1});
  SetBackend(&backend);
  EXPECT_EQ(ReadKey(), kKeyF1);
  EXPECT_EQ(backend.polls, 3);
  EXPECT_EQ(BiosTicks(), 1003u);
}

TEST_F(BiosKeyboard, ReadKeyGivesUpWhenTheRunEnds) {
  ScriptBackend backend({ScriptBackend::kIdle, 0});
  SetBackend(&backend);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(backend.polls, 2);
}

TEST_F(BiosKeyboard, KeysOfCharacters) {
  struct Case {
    char c;
    uint16_t key;
  };
  // The high byte tells the physical key, the low byte the character: 'a' and 'A' share 0x1E and
  // differ in 0x61 and 0x41. Characters without a key give 0.
  const Case cases[] = {
      {'a', 0x1E61},  {'A', 0x1E41},     {'z', 0x2C7A},    {'1', 0x0231},   {'!', 0x0221},
      {'0', 0x0B30},  {' ', 0x3920},     {'/', 0x352F},    {'?', 0x353F},   {'~', 0x297E},
      {'\\', 0x2B5C}, {'\r', kKeyEnter}, {27, kKeyEscape}, {'\t', kKeyTab}, {'\b', kKeyBackspace},
      {'\x01', 0},    {'\x7f', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(KeyForChar(c.c), c.key);
  }
}

}  // namespace
