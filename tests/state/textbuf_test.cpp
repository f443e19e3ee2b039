/*
 * Feeds characters, strings and tags into the global text buffer and checks the linked list of
 * lines that results. A line is created by its first character or by a line end, takes the pending
 * tag at that moment, and is measured when the next line starts. Much of what is checked here
 * follows from that delay: a final line end adds no empty line, and the newest line's width is not
 * yet counted. The buffer outlives a test, so the fixture resets it on both sides.
 */
#include "state/textbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/kit/text.h"
#include "text/textwindow.h"

namespace {

class TextBufTest : public ::testing::Test {
 protected:
  void SetUp() override { TextReset(); }
  void TearDown() override { TextReset(); }

  // Walks the list from its head. The one text array is reused for each line, which works because
  // the vector stores its own copy; the extra byte is for the terminator.
  static std::vector<std::string> Lines() {
    std::vector<std::string> out;
    char text[kTextLineWidth + 1];
    for (TextLine* l = textBuffer.head; l; l = l->next) out.push_back(TextLineString(l, text));
    return out;
  }
};

std::string Repeat(char c, int n) {
  return std::string(static_cast<size_t>(n), c);
}

TEST_F(TextBufTest, LinesFromCharacters) {
  struct Case {
    const char* name;
    // Values are int so that bytes above 127 and negative numbers can be passed as they are.
    std::vector<int> input;
    std::vector<std::string> lines;
  };
  std::vector<int> wide(75, 'x');
  std::vector<int> tab61(61, 'x');
  tab61.push_back(9);
  tab61.push_back('y');
  std::vector<int> tab64(64, 'x');
  tab64.push_back(9);
  tab64.push_back('y');
  std::vector<int> wideTwice(150, 'x');
  // Lines are 70 columns wide and continuation lines start with 8 spaces, so 150 characters split
  // into 70, 62 and 18. Tab stops are 8 apart: from column 61 a tab adds 3 spaces to reach 64, but
  // from 64 the next stop is 72, past the edge, so the tab opens a new line with 8 spaces.
  const Case cases[] = {
      {"CR LF ends one line", {'a', 13, 10, 'b'}, {"a", "b"}},
      {"a lone CR ends a line", {'a', 13, 'b'}, {"a", "b"}},
      {"LF CR is two line ends", {'a', 10, 13, 'b'}, {"a", "", "b"}},
      {"a final LF leaves no empty line", {'a', 'b', 'c', 10}, {"abc"}},
      {"a lone LF is one empty line", {10}, {""}},
      {"CR CR LF is two line ends", {'a', 13, 13, 10, 'b'}, {"a", "", "b"}},
      {"75 characters wrap to column 8", wide, {Repeat('x', 70), Repeat(' ', 8) + "xxxxx"}},
      {"every wrapped line is indented",
       wideTwice,
       {Repeat('x', 70), Repeat(' ', 8) + Repeat('x', 62), Repeat(' ', 8) + Repeat('x', 18)}},
      {"a tab at column 0 is 8 spaces", {9, 'y'}, {"        y"}},
      {"a tab at column 61 goes to 64", tab61, {Repeat('x', 61) + "   y"}},
      {"a tab at column 64 starts a line", tab64, {Repeat('x', 64), "        y"}},
      {"a tab at a stop is a whole stop",
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 9, 'y'},
       {"abcdefgh        y"}},
      {"other bytes never show",
       {'a', 0, 1, 7, 8, 11, 12, 27, 127, 128, 200, 255, -1, -300, 'b'},
       {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    // Dropped bytes also return 0; they are not errors.
    for (int ch : c.input) ASSERT_EQ(TextPut(static_cast<int16_t>(ch)), 0);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(textBuffer.lineCount, static_cast<int16_t>(c.lines.size()));
  }
}

TEST_F(TextBufTest, LineEndsAreKeptInFlags) {
  TextPutString("a\r\nb\rc\n");
  ASSERT_EQ(textBuffer.lineCount, 3);
  // The LF joins the line that the CR has just ended, so one line carries both flags.
  EXPECT_EQ(textBuffer.head->flags, LINE_CR | LINE_LF);
  EXPECT_EQ(textBuffer.head->next->flags, LINE_CR);
  EXPECT_EQ(textBuffer.last->flags, LINE_LF);
  // With three lines, the one before the last must be the one after the first; this checks the
  // links in both directions.
  EXPECT_EQ(textBuffer.last->prev, textBuffer.head->next);
  EXPECT_EQ(textBuffer.last->next, nullptr);
  EXPECT_EQ(textBuffer.head->prev, nullptr);
}

TEST_F(TextBufTest, EmptyStringChangesNothing) {
  EXPECT_EQ(TextPutString(""), 0);
  EXPECT_EQ(textBuffer.head, nullptr);
  TextPutString("a");
  EXPECT_EQ(TextPutString(""), 0);
  // The second call comes while line "a" is still open, and must neither end it nor start another.
  EXPECT_EQ(Lines(), std::vector<std::string>{"a"});
}

TEST_F(TextBufTest, TagsFollowPendingTag) {
  TextPutString("plain\n");
  TextSetTag("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD");  // 40 characters
  TextPutString("one\ntwo\n");
  // Null clears the pending tag for lines to come; those already made keep theirs.
  TextSetTag(nullptr);
  TextPutString("three\n");
  TextLine* l = textBuffer.head;
  EXPECT_EQ(l->tag[0], '\0');
  l = l->next;
  // The 40 characters are cut to 32, the 26 letters and "012345". Comparing by length avoids
  // relying on a terminator in a full tag.
  EXPECT_EQ(std::string(l->tag, kTagLength), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(std::string(l->next->tag, kTagLength), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(l->next->next->tag[0], '\0');
}

TEST_F(TextBufTest, TagIsTakenWhenTheLineStarts) {
  // The line feed only marks the line; the next character starts the tagged one.
  TextPutString("first\n");
  TextSetTag("BOSTON");
  TextPutString("Boston\n");
  EXPECT_EQ(textBuffer.head->tag[0], '\0');
  EXPECT_STREQ(textBuffer.last->tag, "BOSTON");
}

TEST_F(TextBufTest, WidestClosedLineIsMeasured) {
  TextPutString("abc\n");
  EXPECT_EQ(textBuffer.maxLineWidth, 0) << "the last line is measured only when shown";
  TextPutString(Repeat('w', 20).c_str());
  // The first w starts a new line, and that is when "abc" gets measured.
  EXPECT_EQ(textBuffer.maxLineWidth, StringWidth("abc"));
  TextPutString("\nx\n");
  EXPECT_EQ(textBuffer.maxLineWidth, StringWidth(Repeat('w', 20).c_str()));
  TextPutString(Repeat('m', 80).c_str());
  TextPutString("\nz");
  // The 80 characters wrap into a row of 70 and an indented row of 10. The z closes the second
  // row, but the wider first one remains the maximum.
  EXPECT_EQ(textBuffer.maxLineWidth, StringWidth(Repeat('m', 70).c_str()));
}

TEST_F(TextBufTest, ExhaustedHeapLosesOnlyTheCharacter) {
  TextPutString("kept\n");
  DosFailAllocation(1);
  EXPECT_EQ(TextPut('x'), -1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"kept"});
  DosFailAllocation(1);
  EXPECT_EQ(TextPutString("ab\ncd"), -1) << "stops at the first character that needed a line";
  // Had the call gone on after the failure, "b" would have started a line, because just one
  // allocation was set to fail.
  EXPECT_EQ(Lines(), std::vector<std::string>{"kept"});
  EXPECT_EQ(TextPutString("ab"), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"kept", "ab"}));
}

TEST_F(TextBufTest, ResetEmptiesAndClearsTheTag) {
  TextSetTag("TAG");
  TextPutString("one\ntwo");
  TextReset();
  EXPECT_EQ(textBuffer.head, nullptr);
  EXPECT_EQ(textBuffer.lineCount, 0);
  TextPutString("three");
  EXPECT_EQ(Lines(), std::vector<std::string>{"three"});
  // The tag set before the reset was still pending, so the reset must clear it along with the
  // lines.
  EXPECT_EQ(textBuffer.head->tag[0], '\0');
}

TEST_F(TextBufTest, LineCountStopsAtItsLimit) {
  // A megabyte of short lines is more than 16 bits of lines: the rest is cut as when memory
  // runs out, and the count stays right.
  std::string text;
  // A line takes at most 12 bytes here, so a megabyte holds more than 87,000 of them, far over the
  // limit of 32,767.
  for (int i = 0; text.size() < (1u << 20); ++i) text += "line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(TextPutString(text.c_str()), -1);
  EXPECT_EQ(textBuffer.lineCount, INT16_MAX);
  // Counts by walking the list with an int, so the result does not depend on the 16-bit lineCount
  // being checked.
  int lines = 0;
  for (TextLine* l = textBuffer.head; l; l = l->next) ++lines;
  EXPECT_EQ(lines, INT16_MAX);
  EXPECT_EQ(Lines().back(), "line " + std::to_string(INT16_MAX - 1));
}

}  // namespace
