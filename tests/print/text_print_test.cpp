/*
 * Feeds PrintText from a string and collects its output in a Sink, then compares the bytes, the
 * result and the line count. The layout is global: Print sets pageLayout before the call, and
 * PrintText leaves in lineOnPage where the item ended, which decides the later page breaks. The
 * result is 0 when the item is printed, 1 after a short write and -1 when the user cancels.
 */
#include "print/text_print.h"

#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "print_fixture.h"

namespace printtest {
namespace {

struct StringSource {
  std::string text;
  size_t at = 0;
};

// The cast keeps bytes from 128 up positive: 0xFF comes out as 255 and cannot be taken for the -1
// that marks the end. At the end the position stays put, so further calls give -1 again.
int StringGetc(void* state) {
  StringSource* s = static_cast<StringSource*>(state);
  return s->at < s->text.size() ? static_cast<uint8_t>(s->text[s->at++]) : -1;
}

int16_t Print(const PageLayout& layout, const char* title, const std::string& text, int16_t flags,
              Sink* sink) {
  // PrintText counts lines in the global, so it gets a copy and the constant layouts stay as they
  // are.
  pageLayout = layout;
  StringSource source{text};
  return PrintText(sink, {title, StringGetc, &source}, flags, SinkWrite);
}

// lineWidth, pageLength, leftMargin, rightMargin, topMargin, bottomMargin, lineOnPage.
constexpr PageLayout kAscii = {80, 66, 10, 10, 6, 6, 0};
// A line width of 0 means no wrapping and a page length of 0 no page breaks.
constexpr PageLayout kWordProcessor = {0, 0, 0, 0, 0, 0, 0};
// Leaves 20 - 2 - 2 = 16 columns. "aaaa bbbb cccc" takes 14 and a fourth word would make 19, so it
// wraps, indented by four more blanks. The one-letter title starts after 2 + (16 - 1) / 2 = 9
// blanks.
constexpr PageLayout kNarrow = {20, 0, 2, 2, 0, 0, 0};
// Text may fill lines up to 10 - 2 = 8: two blank lines, the title, a blank line and l1 to l4.
// Then comes the form feed.
constexpr PageLayout kShortPage = {0, 10, 0, 0, 2, 2, 0};

std::string Spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

TEST(PrintText, Layouts) {
  PageLayout lowOnPage = kAscii;
  // The page ends at 66 - 6 = 60, so six lines are left, too few for a title.
  lowOnPage.lineOnPage = 54;
  const struct Case {
    const char* name;
    PageLayout layout;
    const char* title;
    std::string text;
    int16_t flags;
    std::string expected;
    int16_t lineOnPage;  // after the item
  } cases[] = {
      {"a title centred between the margins", kAscii, "Rivers of the Plains", "", 0,
       std::string(6, '\n') + Spaces(30) + "Rivers of the Plains\n", 7},
      {"a title low on the page starts a new one", lowOnPage, "Rivers of the Plains", "", 0,
       "\f" + std::string(6, '\n') + Spaces(30) + "Rivers of the Plains\n", 7},
      {"word processor: no margins, no blank line, no form feed", kWordProcessor, "Lakes",
       "one  two\nthree\n", 0, "\n\nLakes\none  two\nthree\n", 5},
      {"carriage returns for a port", kWordProcessor, "Lakes", "one\n", 1,
       "\r\n\r\nLakes\r\none\r\n", 4},
      {"words wrap with the continuation indent", kNarrow, "T", "aaaa bbbb cccc dddd eeee\n", 0,
       "\n\n" + Spaces(9) + "T\n  aaaa bbbb cccc\n      dddd eeee\n", 5},
      {"two line feeds give one blank line", kNarrow, "T", "a\n\nb\n", 0,
       "\n\n" + Spaces(9) + "T\n  a\n\n  b\n", 6},
      {"blank lines before a last word without a line feed are dropped", kNarrow, "T", "a\n\nb", 0,
       "\n\n" + Spaces(9) + "T\n  a\n  b\n", 5},
      {"a long word keeps 128 letters", kWordProcessor, "T", std::string(200, 'x') + "\n", 0,
       "\n\nT\n" + std::string(128, 'x') + "\n", 4},
      {"characters from 128 up are left out", kWordProcessor, "T",
       "ab\xe9"
       "cd\n",
       0, "\n\nT\nabcd\n", 4},
      {"page breaks with a form feed and the top margin", kShortPage, "T",
       "l1\nl2\nl3\nl4\nl5\nl6\nl7\n", 0, "\n\nT\n\nl1\nl2\nl3\nl4\n\f\n\nl5\nl6\nl7\n", 5},
      // Runs that the 272-byte buffer cannot hold go out in pieces.
      {"a long run of spaces", kWordProcessor, "T", Spaces(1000) + "word\n", 0,
       "\n\nT\n" + Spaces(1000) + "word\n", 4},
      {"a long run of blank lines", kWordProcessor, "T", "\n" + std::string(999, '\n') + "word\n",
       0, "\n\nT\n" + std::string(1000, '\n') + "word\n", 1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sink sink;
    EXPECT_EQ(Print(c.layout, c.title, c.text, c.flags, &sink), 0);
    EXPECT_EQ(sink.bytes, c.expected);
    // Lines count from the top of the current page: the thousand blank lines give 2 + 1 + 1000 + 1
    // = 1004.
    EXPECT_EQ(pageLayout.lineOnPage, c.lineOnPage);
    EXPECT_LE(sink.largestCall, 272u);
  }
}

TEST(PrintText, ShortWriteStops) {
  // The limits stop the very first write, a write partway through, and one after at least one full
  // 272-byte buffer. The text is well over 300 bytes, so each limit is reached.
  for (size_t limit : {size_t{0}, size_t{5}, size_t{300}}) {
    SCOPED_TRACE(limit);
    Sink sink;
    sink.limit = limit;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word" + std::to_string(i) + (i % 7 ? " " : "\n");
    EXPECT_EQ(Print(kAscii, "T", text, 0, &sink), 1);
    EXPECT_EQ(sink.callsAfterShort, 0);
  }
}

class PrintTextKeys : public PrintTest {};

// Keys are looked at where a line ends: Retry goes on, Cancel stops the item with -1.
TEST_F(PrintTextKeys, KeyAtALineFeed) {
  // Enter alone takes Retry, while a and Enter take Cancel. A cancelled item leaves nothing in the
  // sink, as its buffered start is dropped.
  const struct {
    const char* script;
    std::string text;
    int16_t result;
    std::string printed;
  } cases[] = {
      {"key x\nkey Enter\n", "one\ntwo\n", 0, "\n\nT\none\ntwo\n"},
      {"key x\nkey a\nkey Enter\n", "one\ntwo\n", -1, ""},
      {"key x\nkey a\nkey Enter\n", "no line feed at all", 0, "\n\nT\nno line feed at all\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script + std::string(" over ") + c.text);
    Sink sink;
    // Neither expected value, so a script that fails to parse and never runs the item cannot pass.
    int16_t result = 1;
    WithScript(c.script, [&] { result = Print(kWordProcessor, "T", c.text, 0, &sink); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(sink.bytes, c.printed);
  }
}

}  // namespace
}  // namespace printtest
