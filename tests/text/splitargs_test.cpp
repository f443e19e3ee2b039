/*
 * Checks how SplitArgs() cuts a command line into words, with its rules for blanks, quotes,
 * escapes and high bytes, and how it behaves at its two limits of 15 words and 512 bytes. The
 * tables go through Words(), which copies the result at once, because the list and the store
 * behind it are shared by all calls. The last test pins that sharing down.
 */
#include "text/splitargs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every slot after the last word must be null, including the one at index kMaxWords, so that a
// full list is still terminated and nothing of an earlier, longer line is left behind.
std::vector<std::string> Words(const char* line) {
  char** list = SplitArgs(line);
  std::vector<std::string> out;
  int n = 0;
  for (; n < kMaxWords && list[n]; ++n) out.push_back(list[n]);
  for (int k = n; k <= kMaxWords; ++k) EXPECT_EQ(list[k], nullptr) << "slot " << k;
  return out;
}

std::string Repeat(char c, int n) {
  return std::string(static_cast<size_t>(n), c);
}

using W = std::vector<std::string>;

TEST(SplitArgs, Words) {
  struct Case {
    const char* name;
    std::string line;
    W words;
  };
  // Inside quotes an unknown escape loses only its backslash, so \q gives q. A high byte outside
  // quotes is dropped without ending the word, so b, \xE9, c gives "bc". Some literals are split
  // in two because a hex escape would otherwise swallow the letter after it.
  const Case cases[] = {
      {"empty line", "", {}},
      {"blanks only", " \t\r\n\v\f ", {}},
      {"white space of every kind separates",
       "a b\tc\nd\ve\ff\rg",
       {"a", "b", "c", "d", "e", "f", "g"}},
      {"a line end stays white space",
       "label 1 2 3 4 Boston\n",
       {"label", "1", "2", "3", "4", "Boston"}},
      {"quoted blank joins one word",
       "label 1 2 3 4 \"New York\"",
       {"label", "1", "2", "3", "4", "New York"}},
      {"a quoted part joins the word it stands in", "ab\"c d\"e f", {"abc de", "f"}},
      {"single quotes hold double quotes", "'say \"hi\"'", {"say \"hi\""}},
      {"double quotes hold single quotes", "\"it's\"", {"it's"}},
      {"empty quotes make an empty word", "x \"\" y ''", {"x", "", "y", ""}},
      {"escapes inside quotes", "\"a\\\"b\\nc\\td\\re\\bf\\\\g\\qh\"", {"a\"b\nc\td\re\bf\\gqh"}},
      {"backslash outside quotes is a byte",
       "macro C:\\MAPS\\USA.MAC",
       {"macro", "C:\\MAPS\\USA.MAC"}},
      {"an unclosed quote runs to the end", "say \"hello  world", {"say", "hello  world"}},
      {"an escape at the very end is dropped", "\"abc\\", {"abc"}},
      {"high bytes vanish outside quotes",
       "a \xC4\xC5 b\xE9"
       "c",
       {"a", "bc"}},
      {"high bytes stay inside quotes", "\"\xE9t\xE9\"", {"\xE9t\xE9"}},
      {"other control bytes are word bytes",
       "a\x01"
       "b \x1A",
       {"a\x01"
        "b",
        "\x1A"}},
      {"a comment mark after blanks is a word", "  # not a comment", {"#", "not", "a", "comment"}},
      {"17 words give 15",
       "w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12 w13 w14 w15 w16 w17",
       {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10", "w11", "w12", "w13", "w14",
        "w15"}},
      {"the 15th word runs on to its end",
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14 \"last word\" extra",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "last word"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Words(c.line.c_str()), c.words);
  }
}

TEST(SplitArgs, LongLinesStayInsideTheStore) {
  // The store holds 512 bytes: the words are cut where it is full, the last byte kept for the
  // final NUL. Built with AddressSanitizer, a write past the store fails this test.
  struct Case {
    const char* name;
    std::string line;
    W words;
  };
  std::string forty = Repeat('x', 40);
  std::string fifteenWide;
  // The line has 15 x 41 = 615 bytes but no more than 15 words, so it is the store and not the
  // word limit that cuts it.
  for (int i = 0; i < 15; ++i) fifteenWide += forty + " ";
  // Twelve words with their NULs take 12 x 41 = 492 bytes and leave 20 of the 512.
  W cut(12, forty);
  cut.push_back(Repeat('x', 19));  // 12 words of 41 bytes, then 19 bytes and the NUL
  // The 1200 backslashes are 600 escapes, which still overfill the store with one byte each. A
  // word of 510 bytes and its NUL leave one byte: too little for "b" and its NUL, but enough for
  // an empty word, which is a NUL alone.
  const Case cases[] = {
      {"one word of 600 bytes", Repeat('a', 600), {Repeat('a', 511)}},
      {"one quoted word of 2000 bytes", "\"" + Repeat('q', 2000) + "\"", {Repeat('q', 511)}},
      {"escapes count once each", "\"" + Repeat('\\', 1200), {Repeat('\\', 511)}},
      {"fifteen words of 40 bytes", fifteenWide, cut},
      {"a word of 511 bytes fills the store", Repeat('a', 511) + " b", {Repeat('a', 511)}},
      {"a word cannot open in a full store", Repeat('a', 510) + " b c", {Repeat('a', 510)}},
      {"an empty word fits the last byte", Repeat('a', 510) + " \"\" c", {Repeat('a', 510), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Words(c.line.c_str()), c.words);
  }
  EXPECT_EQ(Words("after it all"), (W{"after", "it", "all"})) << "each call rebuilds the store";
}

TEST(SplitArgs, EachCallRebuildsTheSharedList) {
  char** first = SplitArgs("one two three");
  char** second = SplitArgs("four");
  // Both calls return the same list, so a caller has to copy the words it wants to keep before the
  // next call.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(second[0], "four");
  EXPECT_EQ(second[1], nullptr);
}

}  // namespace
