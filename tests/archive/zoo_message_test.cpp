/*
 * Checks what ZooMessage leaves in the text buffer for each level letter, with and without the
 * extra pieces. An unknown letter still shows its text, after an internal error line.
 */
#include "archive/zoo_message.h"

#include <gtest/gtest.h>

#include "text_capture.h"

namespace {

TEST(ZooMessage, LevelsAndPieces) {
  struct Case {
    int level;
    const char* extra1;
    const char* extra2;
    const char* expected;
  } cases[] = {
      {'w', " x", "\n", "WARNING:  text x\n"},
      {'e', " x", "\n", "ERROR:  text x\n"},
      {'f', nullptr, "\n", "FATAL:  text\n"},
      {'m', nullptr, nullptr, "text\n"},                 // the buffer shows the last line unended
      {'e' | 0x80, nullptr, nullptr, "ERROR:  text\n"},  // the top bit is ignored
      {'q', " x", nullptr, "FATAL:  Internal error\ntext x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Messages pile up in the buffer, so each row starts with it empty.
    ClearCapturedText();
    ZooMessage(c.level, "text", c.extra1, c.extra2);
    EXPECT_EQ(CapturedText(), c.expected);
  }
}

}  // namespace
