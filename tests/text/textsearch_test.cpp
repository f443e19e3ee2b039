/*
 * Runs FindTextLine over a table of small texts and checks which line a search string selects and
 * which line then stands at the top of a page of the given rows. The text buffer is shared by the
 * whole program, so each case refills it through Fill before it searches. Selected turns the
 * result into a string, with a word of its own for no match, so one comparison covers both
 * outcomes.
 */
#include "text/textsearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/textwindow.h"

namespace {

using Lines = std::vector<std::string>;

void Fill(const Lines& lines) {
  TextReset();
  for (const std::string& l : lines) {
    TextPutString(l.c_str());
    TextPut('\n');
  }
}

std::string Selected(const TextFind& f) {
  if (!f.selected) return "(none)";
  char text[kTextLineWidth + 1];
  return TextLineString(f.selected, text);
}

// Forty sorted names: ALPHA00 ... ALPHA09, a run of SPRING10 ... SPRING15, ZULU16 ... ZULU39.
Lines Forty() {
  Lines out;
  for (int i = 0; i < 40; ++i) {
    // The stems are in alphabetical order and numbers below 10 get a leading zero, so the list is
    // sorted and entry i is line i.
    const char* stem = i < 10 ? "ALPHA" : i <= 15 ? "SPRING" : "ZULU";
    out.push_back(stem + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  return out;
}

TEST(FindTextLine, BestMatch) {
  struct Case {
    const char* name;
    Lines lines;
    const char* find;
    int rows;
    const char* selected;
    int top;
  };
  const Lines cities = {"ALBANY", "BOSTON", "BUFFALO", "CHICAGO", "DALLAS"};
  const Case cases[] = {
      {"a line that starts with find", cities, "Bo", 5, "BOSTON", 0},
      {"the last line that sorts before", cities, "Bz", 5, "BUFFALO", 0},
      {"the first line after one that sorted before", cities, "Ca", 5, "CHICAGO", 0},
      // BOST sorts before BOSX and matches three letters; BUFFALO sorts after it.
      {"the best line that sorts before", cities, "Bosx", 5, "BOSTON", 0},
      {"case-blind", cities, "dALLAS", 5, "DALLAS", 0},
      {"past the end", cities, "Zz", 5, "DALLAS", 0},
      {"before the start", cities, "Aa", 5, "ALBANY", 0},
      {"one character selects the first line", cities, "D", 5, "ALBANY", 0},
      {"digits and punctuation are never candidates",
       {"1ST", "-- notes --", "ALBANY"},
       "1S",
       5,
       "ALBANY",
       0},
      {"only digits: nothing", {"1ST", "2ND", "(3RD)"}, "1S", 5, "(none)", 0},
      {"leading blanks are skipped", {"  ALBANY", "  BOSTON"}, "Bo", 5, "  BOSTON", 0},
      {"a match is centred", Forty(), "zulu30", 19, "ZULU30", 21},
      {"near the start the top stays 0", Forty(), "ALPHA02", 19, "ALPHA02", 0},
      {"near the end the last page shows", Forty(), "ZULU39", 19, "ZULU39", 21},
      {"a run of equal lines is centred", Forty(), "Spr", 19, "SPRING10", 4},
  };
  // With 40 lines and 19 rows the top stays within 0 and 40 - 19 = 21. The run SPRING10 to
  // SPRING15 is centred as (10 + 15 - 19) / 2 + 1 = 4; for ZULU39 the same sum gives 30, which is
  // held to 21.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.lines);
    TextFind f = FindTextLine(c.find, c.rows);
    EXPECT_EQ(Selected(f), c.selected);
    EXPECT_EQ(f.top, c.top);
  }
  TextReset();
}

}  // namespace
