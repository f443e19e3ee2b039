/*
 * Passes single command lines to DoCommand and checks the returned status, runFlag and the text
 * buffer. Both the buffer and openingState are global, so the fixture clears them before each
 * test.
 */
#include "script/command.h"

#include <gtest/gtest.h>

#include "state/textbuf.h"
#include "support/app_fixture.h"
#include "support/text_buffer.h"
#include "text/textwindow.h"

namespace {

class CommandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    openingState = 0;
    TextReset();
  }
  void TearDown() override {
    TextReset();
    AppTest::TearDown();
  }
};

TEST_F(CommandTest, LinesThatDoNothing) {
  const char* lines[] = {
      "",        " \t ",           "#quit",     "# quit",     "  # quit", "Quit",     "QUIT",
      "quitter", "frobnicate 1 2", "\"\" quit", "\xE9\xE9 x", "\x01quit", "# \"open",
  };
  // The command word is matched whole and in lower case; an unknown word counts as success, not as
  // an error.
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(DoCommand(line), 0);
    EXPECT_TRUE(runFlag);
  }
  EXPECT_EQ(BufferText(), "") << "the dispatcher reports nothing";
}

TEST_F(CommandTest, QuitClearsRunFlag) {
  EXPECT_EQ(DoCommand("quit and ignore the rest"), 0);
  EXPECT_FALSE(runFlag);
}

// Dropping the two high bytes leaves "quit".
TEST_F(CommandTest, HighBytesVanishBeforeTheCommandWordIsLookedUp) {
  EXPECT_EQ(DoCommand("\xE9qu\xE9it"), 0);
  EXPECT_FALSE(runFlag);
}

TEST_F(CommandTest, HandlerStatusIsReturned) {
  EXPECT_EQ(DoCommand("macro"), -1);
  EXPECT_EQ(DoCommand("palette"), -1);
  EXPECT_EQ(DoCommand("palette default"), 0);
}

TEST_F(CommandTest, OpeningPollGetsATurn) {
  // Even a comment line polls the opening screen: the reported click takes the state from 2 to 0.
  openingState = 2;
  Report(100, 100, 1);
  EXPECT_EQ(DoCommand("# a click while the opening screen waits"), 0);
  EXPECT_EQ(openingState, 0);
}

}  // namespace
