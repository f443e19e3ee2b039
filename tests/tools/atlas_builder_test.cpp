#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ascii.h"
#include "atlas_data.h"
#include "atlas_files.h"
#include "classes.h"
#include "script/splitargs.h"
#include "states.h"
#include "themes.h"

namespace {

std::string TempDir() {
  char tmpl[] = "/tmp/atlas_builder_XXXXXX";
  return mkdtemp(tmpl);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AtlasStates, FindStateTakesNamesCodesAndFips) {
  struct Case {
    const char* key;
    const char* postal;  // nullptr: not a state of the atlas
  } cases[] = {
      {"Texas", "TX"},
      {" tx ", "TX"},
      {"48", "TX"},
      {"6", "CA"},
      {"06", "CA"},
      {"new york", "NY"},
      {"Washington DC", "DC"},
      {"\"Ohio\"", "OH"},
      {"Puerto Rico", nullptr},
      {"72", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int s = FindState(c.key);
    if (!c.postal) {
      EXPECT_EQ(s, -1);
    } else {
      ASSERT_GE(s, 0);
      EXPECT_STREQ(kStates[s].postal, c.postal);
    }
  }
}

TEST(AtlasNames, AsciiKeepsLettersTheFontHas) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Do\u00f1a Ana", "Dona Ana"},
      {"Kapa\u02bba", "Kapaa"},
      {"\u2018Ewa Beach", "Ewa Beach"},
      {"O\u2019Fallon", "O'Fallon"},
      {"K\u012blauea", "Kilauea"},
      {"Plain", "Plain"},
      {"\xff\xfe", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(Ascii(c.in), c.out);
  }
}

TEST(AtlasFiles, WordsReadBackThroughTheCommandSplitter) {
  for (const char* name : {"Ohio", "New York", "Coeur d'Alene", "Say \"hi\"", "back\\slash"}) {
    SCOPED_TRACE(name);
    std::string line = "group " + Word(name) + " maps\\x.mac";
    char** words = SplitArgs(line.c_str());
    ASSERT_NE(words[1], nullptr);
    EXPECT_STREQ(words[1], name);
    EXPECT_STREQ(words[2], "maps\\x.mac");
  }
}

TEST(AtlasFiles, LongMacrosChainPartsThatFitAnArchiveMember) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i)
    lines.push_back("label 1 2 3 4 \"Place number " + std::to_string(i) + "\"");
  Members maps;
  AddMacro(&maps, "tx", lines);
  ASSERT_GT(maps.size(), 2u);
  std::string joined;
  for (size_t part = 1; part <= maps.size(); ++part) {
    std::string name = part == 1 ? "tx.mac" : "tx" + std::to_string(part) + ".mac";
    SCOPED_TRACE(name);
    ASSERT_TRUE(maps.count(name));
    std::string text = maps[name];
    EXPECT_LE(text.size(), 2048u);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);  // a blank line ends an archive macro
    std::string chain = "macro maps\\tx" + std::to_string(part + 1) + ".mac\n";
    if (part < maps.size()) {
      ASSERT_GE(text.size(), chain.size());
      EXPECT_EQ(text.substr(text.size() - chain.size()), chain);
      text.erase(text.size() - chain.size());
    }
    joined += text;
  }
  std::string expected;
  for (const std::string& l : lines) expected += l + "\n";
  EXPECT_EQ(joined, expected);
}

TEST(AtlasFiles, IndexCellsFollowBothLayouts) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
  } cases[] = {
      {"Abilene", "A", "A"},   {"Anchorage", "A", "An"}, {"Azusa", "A", "An"},
      {"Bismarck", "B", "Bi"}, {"Boise", "B", "Bi"},     {"Baker", "B", "B"},
      {"McAllen", "M", "Mc"},  {"Macon", "M", "M"},      {"Seattle", "S", "Se"},
      {"salem", "S", "S"},     {"Tioga", "T", "Ti"},     {"Zanesville", "Z", "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IndexCell(c.name, false), c.a);
    EXPECT_EQ(IndexCell(c.name, true), c.b);
  }
}

TEST(AtlasFiles, IndexFilesAreSortedCaseBlindAndServeBothLayouts) {
  std::string dir = TempDir();
  std::string error;
  ASSERT_TRUE(WriteIndexes(dir,
                           {{"anchorage", "place, Alaska", "Anchorage, AK"},
                            {"Abbeville", "county, South Carolina", "South Carolina"},
                            {"Albany", "place, New York", "New York"},
                            {"Seattle", "place, Washington", "Seattle, WA"}},
                           &error))
      << error;
  EXPECT_EQ(Slurp(dir + "/A.idx"),
            "Abbeville \"county, South Carolina\" \"South Carolina\"\n"
            "Albany \"place, New York\" \"New York\"\n"
            "anchorage \"place, Alaska\" \"Anchorage, AK\"\n");
  EXPECT_EQ(Slurp(dir + "/An.idx"), "anchorage \"place, Alaska\" \"Anchorage, AK\"\n");
  EXPECT_EQ(Slurp(dir + "/Se.idx"), "Seattle \"place, Washington\" \"Seattle, WA\"\n");
  EXPECT_EQ(Slurp(dir + "/S.idx"), Slurp(dir + "/Se.idx"));
  EXPECT_EQ(Slurp(dir + "/Z.idx"), "");
  EXPECT_EQ(Slurp(dir + "/_INDEX.idx"), Slurp(dir + "/A.idx") + Slurp(dir + "/Se.idx"));
}

TEST(AtlasThemes, OwnCsvReportsUnknownAndMissingStatesByName) {
  std::string path = TempDir() + "/own.csv";
  std::ofstream(path) << "state,value\n"
                         "Texas,12.5\n"
                         "CA,\"3,5\"\n"
                         "36,7\n"
                         "Narnia,4\n"
                         "Ohio,n/a\n";
  Theme theme;
  std::vector<std::string> problems;
  std::string error;
  ASSERT_TRUE(LoadCsvTheme(path, &theme, &problems, &error)) << error;
  int tx = FindState("TX"), ny = FindState("NY"), ca = FindState("CA");
  EXPECT_TRUE(theme.has[tx]);
  EXPECT_DOUBLE_EQ(theme.value[tx], 12.5);
  EXPECT_TRUE(theme.has[ny]);
  EXPECT_TRUE(theme.has[ca]);  // the quoted field reads up to its comma
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "line 5: unknown state \"Narnia\"");
  EXPECT_EQ(problems[1], "line 6: Ohio: no value");
  EXPECT_EQ(problems[2].rfind("no value for Alabama, Alaska, Arizona, Arkansas, Colorado,", 0), 0u);
  EXPECT_EQ(problems[2].find("Texas"), std::string::npos);
  EXPECT_NE(problems[2].find("Ohio"), std::string::npos);
}

TEST(AtlasClasses, QuantilesSplitTheValuesEvenly) {
  Classes c = Quantiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5);
  ASSERT_EQ(c.breaks.size(), 6u);
  EXPECT_EQ(c.Of(1), 0);
  EXPECT_EQ(c.Of(2), 0);
  EXPECT_EQ(c.Of(3), 1);
  EXPECT_EQ(c.Of(10), 4);
  EXPECT_EQ(c.Of(100), 4);
  EXPECT_EQ(Quantiles({4, 4, 4}, 5).breaks.size(), 2u);  // one value: one class
  EXPECT_TRUE(Quantiles({}, 5).breaks.empty());
}

TEST(AtlasClasses, ClassFillsDifferInColourAndPattern) {
  for (int n = 2; n <= 5; ++n) {
    SCOPED_TRACE(n);
    for (int k = 1; k < n; ++k) {
      Fill a = ClassFill(k - 1, n), b = ClassFill(k, n);
      EXPECT_NE(a.back, b.back);
      EXPECT_NE(a.pattern, b.pattern);
    }
  }
}

TEST(AtlasClasses, FormatValue) {
  struct Case {
    double v;
    int decimals;
    bool brief;
    const char* out;
  } cases[] = {
      {1234567, 0, false, "1,234,567"}, {1234567, 0, true, "1.2m"}, {58550, 0, true, "59k"},
      {-1234.5, 1, false, "-1,234.5"},  {999, 0, true, "999"},      {0.25, 1, false, "0.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(FormatValue(c.v, c.decimals, c.brief), c.out);
  }
}

}  // namespace
