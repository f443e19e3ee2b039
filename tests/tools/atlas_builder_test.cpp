/*
 * Tests the parts that build the atlas, from reading source data to what is written and drawn.
 * States, places, themes and shorelines are loaded from small files or tables made on the spot,
 * except for the shoreline data, which comes from an installed package. Names then go through
 * ASCII conversion, duplicate removal and the choice of map labels, and values through class
 * breaks, fills and number formats. Macro and index output is checked by reading it back, in part
 * with the program's own command splitter. Most tests are tables of cases, and state indexes from
 * FindState link places, themes and kStates.
 */
#include <gtest/gtest.h>
#include <protozero/pbf_writer.hpp>
#include <protozero/varint.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "ascii.h"
#include "atlas_data.h"
#include "atlas_files.h"
#include "classes.h"
#include "palette.h"
#include "places.h"
#include "print/grey_map.h"
#include "script/image_commands.h"
#include "shorelines.h"
#include "states.h"
#include "text/splitargs.h"
#include "themes.h"

namespace {

std::string TempDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char tmpl[] = "/tmp/atlas_builder_XXXXXX";
  return mkdtemp(tmpl);
}

// A path that cannot be opened gives an empty string, just as an empty file does.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The result is an index into kStates, or -1. A key may be a name, postal code or FIPS number,
// with blanks, quotes, letter case and a missing leading zero ignored. Puerto Rico is refused both
// by name and by its FIPS number 72.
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

// Accented letters lose their accent and a right quote becomes a plain apostrophe, but the
// Hawaiian okina and the left quote used for it are dropped. Bytes that are not UTF-8 vanish too,
// so a name can come out empty.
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

// A cities.pbf of length-delimited place messages, each a step in longitude from the last.
std::string CitiesPbf(
    const std::vector<std::tuple<const char*, const char*, const char*, long>>& rows) {
  std::string out;
  for (const auto& [name, feature, admin, population] : rows) {
    std::string message;
    protozero::pbf_writer w(message);
    w.add_string(2, name);
    w.add_string(3, "US");
    w.add_string(7, feature);
    w.add_string(8, admin);
    w.add_uint64(9, static_cast<uint64_t>(population));
    w.add_sint64(10, 100000);
    w.add_sint64(11, 4000000);
    // Protocol buffer messages do not mark their own end, so each is preceded by its length as a
    // varint. The message has to be complete before its length can be written.
    protozero::add_varint_to_buffer(&out, message.size());
    out += message;
  }
  return out;
}

// The section (PPLX), the abandoned place (PPLQ) and the place in an unknown state are left out,
// whatever their population. The rest are ordered by state and then by falling population, with
// ranks starting at 1 in each state, so Keene and Burlington are both first. The note in brackets
// after Smalltown is cut off.
TEST(AtlasPlaces, LoaderKeepsPlacesOfTheirOwnRankedByState) {
  std::string dir = TempDir();
  std::ofstream(dir + "/cities.pbf", std::ios::binary)
      << CitiesPbf({{"Smalltown (village)", "PPL", "VT", 1500},
                    {"Burlington", "PPLA2", "VT", 42000},
                    {"Old North End", "PPLX", "VT", 9000},
                    {"Ghost Camp", "PPLQ", "VT", 2000},
                    {"Montpelier", "PPLA", "VT", 8000},
                    {"Keene", "PPL", "NH", 23000},
                    {"Nowhere", "PPL", "ZZ", 5000}});
  std::vector<Place> places;
  std::string error;
  ASSERT_TRUE(LoadPlaces(dir + "/cities.pbf", &places, &error)) << error;
  std::vector<std::tuple<std::string, std::string, int>> got;
  for (const Place& p : places) got.emplace_back(kStates[p.state].postal, p.name, p.rank);
  EXPECT_EQ(got, (std::vector<std::tuple<std::string, std::string, int>>{{"NH", "Keene", 1},
                                                                         {"VT", "Burlington", 1},
                                                                         {"VT", "Montpelier", 2},
                                                                         {"VT", "Smalltown", 3}}));
  std::filesystem::remove_all(dir);
}

// Largest first, as the loader sorts them. The extract holds a Morehead and a Waialua twice,
// of like size and far apart; a map names neither. A small namesake is left to the large one.
TEST(AtlasNames, MapCandidatesPutTheCapitalFirstAndDropTwins) {
  std::vector<Place> places;
  for (auto [name, population] : std::vector<std::pair<const char*, long>>{{"Louisville", 600000},
                                                                           {"Lexington", 320000},
                                                                           {"Morehead", 7622},
                                                                           {"Frankfort", 7500},
                                                                           {"Morehead", 7045},
                                                                           {"Lexington", 1200}}) {
    Place p;
    p.name = name;
    p.population = population;
    places.push_back(p);
  }
  std::vector<int> all{0, 1, 2, 3, 4, 5};
  // Frankfort, index 3, moves to the front although two cities are larger. Moreheads 2 and 4, with
  // 7622 and 7045 people, cancel each other out. Lexington 5, with 1200, gives way to Lexington 1,
  // with 320000. Without a capital the same survivors stay in order of size.
  EXPECT_EQ(MapCandidates(places, all, "Frankfort"), (std::vector<int>{3, 0, 1}));
  EXPECT_EQ(MapCandidates(places, all, ""), (std::vector<int>{0, 1, 3}));
  // A capital keeps its name whatever namesake it has.
  EXPECT_EQ(MapCandidates(places, all, "Morehead"), (std::vector<int>{2, 0, 1, 3}));
}

// Word is judged by what SplitArgs makes of its output, not by its exact quoting: a name with
// blanks, quotes or a backslash must come back as one unchanged word, and the word after it must
// still be found.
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
  // The lines come to 6490 bytes with their newlines, so at 2048 bytes a part at least four parts
  // are needed.
  for (int i = 0; i < 200; ++i)
    lines.push_back("label 1 2 3 4 \"Place number " + std::to_string(i) + "\"");
  Members maps;
  AddMacro(&maps, "tx", lines);
  ASSERT_GT(maps.size(), 2u);
  std::string joined;
  // Parts are named tx.mac, tx2.mac, tx3.mac and so on. Each but the last ends with a macro
  // command that runs the next, and that command counts towards the 2048 bytes. With those
  // commands removed, the joined parts must equal the input, so no line is lost, repeated or
  // moved.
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

// The first layout has one cell per letter. The second splits some letters, and a name goes to the
// later cell when it sorts at or after that cell's label: Azusa comes after An and goes there,
// Abilene stays in A, and Macon stays in M because Ma sorts before Mc. The cell is in capitals
// even for a name in small letters.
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
  // A.idx holds every name in A for the layout with whole letters, and An.idx repeats those from
  // An on for the split one. The entries were passed in unsorted, and the small a of anchorage
  // does not push it behind the capitals.
  EXPECT_EQ(Slurp(dir + "/A.idx"),
            "Abbeville \"county, South Carolina\" \"South Carolina\"\n"
            "Albany \"place, New York\" \"New York\"\n"
            "anchorage \"place, Alaska\" \"Anchorage, AK\"\n");
  EXPECT_EQ(Slurp(dir + "/An.idx"), "anchorage \"place, Alaska\" \"Anchorage, AK\"\n");
  EXPECT_EQ(Slurp(dir + "/Se.idx"), "Seattle \"place, Washington\" \"Seattle, WA\"\n");
  EXPECT_EQ(Slurp(dir + "/S.idx"), Slurp(dir + "/Se.idx"));
  EXPECT_EQ(Slurp(dir + "/Z.idx"), "");
  // The full index takes each name once, from the files of whole letters, so anchorage is not
  // doubled by An.idx.
  EXPECT_EQ(Slurp(dir + "/_INDEX.idx"), Slurp(dir + "/A.idx") + Slurp(dir + "/Se.idx"));
}

TEST(AtlasThemes, OwnCsvReportsEachFaultWithItsLine) {
  std::string path = TempDir() + "/own.csv";
  std::ofstream(path) << "state,value\n"
                         "Texas,12.5\n"
                         "CA,\"1,234.5\"\n"
                         "36, 7 \n"
                         "Narnia,4\n"
                         "Ohio,n/a\n"
                         "Utah,\"3,5\"\n"
                         "TX,99\n"
                         "Maine\n";
  Theme theme;
  std::vector<std::string> problems;
  std::string error;
  ASSERT_TRUE(LoadCsvTheme(path, &theme, &problems, &error)) << error;
  int tx = FindState("TX"), ny = FindState("NY"), ca = FindState("CA");
  EXPECT_DOUBLE_EQ(theme.value[tx], 12.5);  // the first line of a state counts
  EXPECT_DOUBLE_EQ(theme.value[ny], 7);
  // Commas are accepted only where they group thousands: \"1,234.5\" is read as 1234.5, while
  // \"3,5\" for Utah is refused and not taken for 35 or 3.5.
  EXPECT_DOUBLE_EQ(theme.value[ca], 1234.5);
  EXPECT_FALSE(theme.has[FindState("UT")]);
  // Five faulty lines and one closing entry that names the states left without a value.
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[0], "line 5: unknown state \"Narnia\"");
  EXPECT_EQ(problems[1], "line 6: Ohio: \"n/a\" is not a number");
  EXPECT_EQ(problems[2], "line 7: Utah: \"3,5\" is not a number");
  EXPECT_EQ(problems[3], "line 8: Texas again (first on line 2): this line is left out");
  EXPECT_EQ(problems[4], "line 9: a state and a value expected, separated by a comma");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  // California is missing between Arkansas and Colorado because it has a value.
  EXPECT_EQ(problems[5].rfind("no value for Alabama, Alaska, Arizona, Arkansas, Colorado,", 0), 0u);
  EXPECT_EQ(problems[5].find("Texas"), std::string::npos);
}

// The limit is 32 characters. \"Share of adults with a college\" has 30 and the next word would
// not fit. A comma left at the cut goes as well, even where it would be the 32nd character, as
// after \"a year\". A single word that is too long has no place to break and is cut at 32.
TEST(AtlasThemes, ListTitleCutsAtAWord) {
  const struct {
    const char* title;
    const char* shown;
  } cases[] = {
      {"Obesity rate, 2020", "Obesity rate, 2020"},
      {"Share of adults with a college degree, 2020", "Share of adults with a college"},
      {"Households under $25,000 a year, 2013", "Households under $25,000 a year"},
      {"Supercalifragilisticexpialidocious-ness", "Supercalifragilisticexpialidocio"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::string shown = ListTitle(c.title);
    EXPECT_EQ(shown, c.shown);
    EXPECT_LE(shown.size(), kTitleSize);
  }
}

TEST(AtlasThemes, OwnCsvWithoutAnyValueIsRefused) {
  // No data lines, data lines without one usable value, and a file without even a header.
  for (const char* text : {"state,value\n", "state,value\nOhio,n/a\nTexas,\n", ""}) {
    SCOPED_TRACE(text);
    std::string path = TempDir() + "/own.csv";
    std::ofstream(path) << text;
    Theme theme;
    std::vector<std::string> problems;
    std::string error;
    EXPECT_FALSE(LoadCsvTheme(path, &theme, &problems, &error));
    EXPECT_NE(error.find("own.csv"), std::string::npos) << error;
  }
}

TEST(AtlasClasses, QuantilesSplitTheValuesEvenly) {
  Classes c = Quantiles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5);
  // n classes have n + 1 breaks. Class k starts at breaks[k] and the last break is the largest
  // value, so ten values in five classes go in pairs: 1 and 2 in class 0, 3 in class 1. A value
  // above the last break falls in the last class.
  ASSERT_EQ(c.breaks.size(), 6u);
  EXPECT_EQ(c.Of(1), 0);
  EXPECT_EQ(c.Of(2), 0);
  EXPECT_EQ(c.Of(3), 1);
  EXPECT_EQ(c.Of(10), 4);
  EXPECT_EQ(c.Of(100), 4);
  EXPECT_EQ(Quantiles({4, 4, 4}, 5).breaks.size(), 2u);  // one value: one class
  // Shares of the values, not of the distinct values: the zeros, more than a share, make one
  // class and the rest share the other four.
  Classes skewed = Quantiles({0, 0, 0, 0, 0, 0, 1, 2, 3, 50}, 5);
  // The top class runs from 50 to 50 and holds that one value, which is why the break appears
  // twice.
  EXPECT_EQ(skewed.breaks, (std::vector<double>{0, 1, 2, 3, 50, 50}));
  EXPECT_EQ(skewed.Of(0), 0);
  EXPECT_EQ(skewed.Of(2), 2);
  EXPECT_EQ(skewed.Of(50), 4);
  EXPECT_EQ(Quantiles({1, 1, 1, 1, 1, 1, 1, 1, 9, 9}, 5).breaks, (std::vector<double>{1, 9, 9}));
  EXPECT_TRUE(Quantiles({}, 5).breaks.empty());
}

// The hurricane landfalls: 32 states without one. The others share four classes evenly; none
// is left with a single state.
TEST(AtlasClasses, QuantilesKeepTiesTogetherWithoutAClassOfOne) {
  // With the 19 values below this makes 51, the states and the District of Columbia. An even share
  // of 19 in four classes is 4.75, but ties must not be split: the lowest class can end after 1,
  // 2, 2, 2 or after both 3s, so it has 4 or 6 members, never 5. Hence the range checked at the
  // end.
  std::vector<double> values(32, 0);
  for (double v : {1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 6, 6, 7, 8, 9, 10, 12, 14, 20})
    values.push_back(v);
  Classes c = Quantiles(values, 5);
  ASSERT_EQ(c.breaks.size(), 6u);
  std::vector<int> sizes(5, 0);
  for (double v : values) ++sizes[c.Of(v)];
  EXPECT_EQ(sizes[0], 32);
  for (int k = 1; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GE(sizes[k], 4);
    EXPECT_LE(sizes[k], 6);
  }
}

TEST(AtlasClasses, ClassFillsDifferInColourAndPattern) {
  for (int n = 2; n <= 5; ++n) {
    SCOPED_TRACE(n);
    // Neighbouring classes are compared, and they must differ in both respects, so that either
    // colour or pattern alone tells them apart.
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
    // Decimals added to the brief form. Thousands have none of their own and millions have one, so
    // 2 extra turn 1334795 into 1.335m. Below a thousand nothing is shortened and extra has no
    // effect: 999 stays 999.
    int extra = 0;
  } cases[] = {
      {1234567, 0, false, "1,234,567"}, {1234567, 0, true, "1.2m"},   {58550, 0, true, "59k"},
      {-1234.5, 1, false, "-1,234.5"},  {999, 0, true, "999"},        {0.25, 1, false, "0.2"},
      {1334795, 0, true, "1.335m", 2},  {58550, 0, true, "58.5k", 1}, {999, 0, true, "999", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(FormatValue(c.v, c.decimals, c.brief, c.extra), c.out);
  }
}

}  // namespace

// The binned shoreline file's pieces join into whole polygons: points of the lakes and of the
// land around them fall in polygons of the right level, across bin edges and the date line.
TEST(AtlasShorelines, PiecesJoinIntoPolygonsOfTheirLevel) {
  const std::string path = "/usr/share/gmt-gshhg/binned_GSHHS_i.nc";
  if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << path << " absent (gmt-gshhg-low)";
  const OGREnvelope box = NorthAmericaBox();
  std::vector<Shoreline> shores;
  std::string error;
  ASSERT_TRUE(LoadShorelines(path, box, &shores, &error)) << error;
  // Polygons nest: a point in a lake also lies in the land around it, so the highest level that
  // contains it is the answer. Land is 1, a lake 2, an island in a lake 3, and 0 means that no
  // polygon holds the point, as at sea. Comparing levels first saves the costly Contains for
  // polygons that cannot raise the result.
  auto levelAt = [&](double lon, double lat) {
    OGRPoint p(lon, lat);
    int level = 0;
    for (const Shoreline& s : shores) {
      if (s.level > level && s.shape->Contains(&p)) level = s.level;
    }
    return level;
  };
  const struct {
    const char* name;
    double lon, lat;
    int level;
  } cases[] = {
      {"Lake Superior", -87.5, 47.5, 2},
      {"Lake Ontario", -77.8, 43.6, 2},
      {"Ontario, Canada", -80.5, 46.5, 1},
      {"Kansas", -98, 38.5, 1},
      {"Atlantic", -60, 35, 0},
      {"Gulf of Mexico", -90, 25, 0},
      {"Manitoulin Island", -82.3, 45.7, 3},
      {"Chukotka", -186, 66, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(levelAt(c.lon, c.lat), c.level);
  }
  for (const Shoreline& s : shores) {
    OGREnvelope e;
    s.shape->getEnvelope(&e);
    EXPECT_TRUE(e.MinX >= box.MinX && e.MaxX <= box.MaxX && e.MinY >= box.MinY);
  }
}

TEST(AtlasShorelines, AnotherReleaseOrFileIsRefused) {
  std::string dir = TempDir();
  std::ofstream(dir + "/not.nc") << "no netCDF here";
  std::vector<Shoreline> shores;
  std::string error;
  OGREnvelope box;
  EXPECT_FALSE(LoadShorelines(dir + "/not.nc", box, &shores, &error));
  EXPECT_NE(error.find("not.nc"), std::string::npos);
}

// A like name, a short distance and a similar population are not enough to drop a place: North
// Stamford goes, but East Longmeadow stays with 15102 people beside 15784. Nor does the larger
// entry always win, as Lexington-Fayette yields to the smaller Lexington.
TEST(AtlasPlaces, DropDuplicatesTakesOutSecondFormsOfAName) {
  int ct = FindState("CT"), ky = FindState("KY"), ma = FindState("MA"), ca = FindState("CA"),
      sc = FindState("SC");
  // Figures and spots as the extract has them.
  std::vector<Place> places = {
      {"Stamford", ct, 128874, -73.5387, 41.0534},
      {"North Stamford", ct, 121230, -73.5435, 41.1382},  // a section given the city's people
      {"Milford", ct, 52759, -73.0565, 41.2223},
      {"City of Milford", ct, 51271, -73.0616, 41.2237},
      {"Lexington-Fayette", ky, 314488, -84.4586, 38.0498},
      {"Lexington", ky, 225366, -84.4777, 37.9887},
      {"Longmeadow", ma, 15784, -72.5828, 42.0501},
      {"East Longmeadow", ma, 15102, -72.5126, 42.0645},  // a town of its own
      {"Chino", ca, 77983, -117.6887, 34.0122},
      {"Chino Hills", ca, 78309, -117.7323, 33.9898},
      {"Charleston", sc, 134385, -79.9311, 32.7765},
      {"North Charleston", sc, 108304, -79.9748, 32.8546},
  };
  // Puts the places in the order LoadPlaces leaves them in: by state, largest first.
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return a.state != b.state ? a.state < b.state : a.population > b.population;
  });
  DropDuplicates(&places);
  std::set<std::string> kept;
  for (const Place& p : places) kept.insert(p.name);
  EXPECT_EQ(kept, (std::set<std::string>{"Stamford", "Milford", "Lexington", "Longmeadow",
                                         "East Longmeadow", "Chino", "Chino Hills", "Charleston",
                                         "North Charleston"}));
  for (const Place& p : places) {
    if (p.name == "Lexington") {
      // Lexington-Fayette was ahead of it in Kentucky, so ranks must be counted again after the
      // removal.
      EXPECT_EQ(p.rank, 1);  // ranked afresh
    }
  }
}

// On every printer the classes of a thematic map print darker class by class, the lowest
// above white.
TEST(AtlasClasses, ThemeColoursPrintLightToDark) {
  // The grey map is built from the palette on show, so the theme palette has to be in place before
  // BuildGreyMap runs.
  for (int i = 0; i < 16; ++i) shownPalette[i] = kThemePalette[i];
  const struct {
    const char* name;
    GreyOutput output;
    int16_t levels;
  } printers[] = {{"LaserJet", GreyOutput::LaserJet, 14},
                  {"dot matrix", GreyOutput::DotMatrix, 9},
                  {"ThinkJet", GreyOutput::ThinkJet, 8},
                  {"TIFF", GreyOutput::Tiff, 16}};
  constexpr int16_t kStat = 3;
  for (const auto& p : printers) {
    SCOPED_TRACE(p.name);
    BuildGreyMap(p.levels, GreyTable(p.output, kStat));
    // Level 0 is white. Starting from it with a strict comparison keeps the lowest class off white
    // and demands five different levels above it, which is tightest on the ThinkJet with 8 levels
    // in all.
    int before = 0;
    for (int k = 0; k < 5; ++k) {
      int level = greyOfColour[ClassFill(k, 5).back];
      EXPECT_GT(level, before) << "class " << k + 1;
      before = level;
    }
  }
}
