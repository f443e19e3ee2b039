/*
 * Feeds a script through a pipe in pieces, to check that only finished lines become actions. The
 * fixture keeps the write end and hands the read end to the stream; each Read appends to the same
 * action list and tells whether it found lines, nothing yet, the end or an error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/headless/input_script.h"

namespace {

class ScriptStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // An empty pipe must answer "nothing yet" at once instead of blocking the test.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    stream_ = std::make_unique<ScriptStream>(fds[0], "pipe");
    writer_ = fds[1];
  }
  // A test that closes the write end itself sets it to -1, so that it isn't closed twice.
  void TearDown() override {
    if (writer_ >= 0) close(writer_);
  }
  void Write(const std::string& text) {
    ASSERT_EQ(write(writer_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  std::unique_ptr<ScriptStream> stream_;
  int writer_ = -1;
  std::vector<ScriptAction> actions_;
  std::string error_;
};

TEST_F(ScriptStreamTest, LinesArriveAsTheyAreWritten) {
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::Nothing);
  // Ends in the middle of a key name. Only the move may come out now; "key Ent" has to be kept
  // until "er" and its line end arrive.
  Write("move 1 2\n# note\nkey Ent");
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::Lines);
  ASSERT_EQ(actions_.size(), 1u);
  EXPECT_EQ(actions_[0].kind, ActionKind::Move);
  Write("er\nwait 3");
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::Lines);
  ASSERT_EQ(actions_.size(), 2u);
  EXPECT_EQ(actions_[1].keys.size(), 1u);
  EXPECT_EQ(actions_[1].line, 3);
  // Closing the writer is what completes "wait 3", which has no line end. The end itself is
  // reported by the read after that.
  close(writer_);
  writer_ = -1;
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::Lines)
      << "the last line needs no line end";
  EXPECT_EQ(actions_.back().ticks, 3u);
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::End);
}

TEST_F(ScriptStreamTest, BadLineIsReportedWithItsNumber) {
  Write("move 1 2\nfly\n");
  EXPECT_EQ(stream_->Read(0, &actions_, &error_), ScriptStream::Pull::Error);
  EXPECT_EQ(error_.rfind("pipe:2:", 0), 0u) << error_;
}

}  // namespace
