#include "text/formattext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "text/textitems_fixture.h"

namespace {

class FormatTextTest : public TextItemsTest {
 protected:
  // The text buffer after formatting the text at a limit of that many 8-pixel characters.
  std::string Format(const std::string& text, int chars) {
    Write("t.txt", text);
    TextReset();
    EXPECT_EQ(TextSourceOpen((dir_ / "t.txt").c_str()), 0);
    FormatText(chars * 8);
    TextSourceClose();
    return BufferText();
  }
};

TEST_F(FormatTextTest, LineBreaking) {
  const std::string nine(9, ' ');
  struct Case {
    const char* name;
    int16_t indent;
    std::string text;
    int chars;
    std::string lines;
  } cases[] = {
      {"indent 0", 0, "one two three four five six\n\nseven", 12,
       " one two \n three four \n five six \n \n seven\n"},
      {"indent 8", 8, "one two three four five six\n\nseven", 12,
       " one two \n" + nine + "three \n" + nine + "four \n" + nine + "five \n" + nine +
           "six \n \n seven\n"},
      {"runs of blanks survive, a tab is one", 2, "a  b\tc \r\nd", 40, " a  b c \n d\n"},
      {"a word wider than the limit has a line of its own", 2, "ab abcdefghijk", 10,
       " ab \n   abcdefghijk\n"},
      {"an empty text writes nothing", 2, "", 10, ""},
      {"a text ending in a line feed ends its line", 2, "end\n", 10, " end \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    textIndent = c.indent;
    EXPECT_EQ(Format(c.text, c.chars), c.lines);
  }
}

TEST_F(FormatTextTest, LongWordIsCut) {
  // Longer than the 255-character word buffer; the text buffer wraps it at 70.
  std::string lines = Format("a " + std::string(300, 'x') + " b", 40);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), 'x'), 255);
  EXPECT_NE(lines.find(" b\n"), std::string::npos);
}

TEST_F(FormatTextTest, LimitOfTheTextWindow) {
  struct Case {
    int margin;
    int limit;
  } cases[] = {
      {0, 69 * 8},    // 595 pixels would make lines longer than a buffer line
      {100, 495},     // 639 - 100 - 44
      {400, 40 * 8},  // never narrower than the narrowest text window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    placementMargin = static_cast<int16_t>(c.margin);
    EXPECT_EQ(TextFormatLimit(), c.limit);
  }
  placementMargin = 0;
}

}  // namespace
