/*
 * Fills the atlas's tables from data files, and separately builds one theme from a CSV of states
 * and values. LoadTables runs one reader per file; the readers append finished themes to the
 * shared Tables, and the first that fails ends the chain with a message in *error. Set marks a
 * value as present when it stores it, so anything not set reads as no data. The areas and counties
 * in GeoData must be loaded beforehand, because density, area and unemployment are worked out from
 * them.
 */
#include "themes.h"

#include <cpl_json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>

#include "csv.h"

namespace {

constexpr double kSqMiPerKm2 = 0.386102;

Theme StateTheme(std::string code, std::string title, std::string source, std::string unit,
                 int decimals) {
  Theme t;
  t.code = std::move(code);
  t.title = std::move(title);
  t.source = std::move(source);
  t.unit = std::move(unit);
  t.decimals = decimals;
  // Full length from the start, so that a state can be set by index in any order; has tells a real
  // 0 from this filling.
  t.value.assign(kStateCount, 0);
  t.has.assign(kStateCount, false);
  return t;
}

void Set(Theme* t, int i, double v) {
  // Ignoring a bad index lets callers pass on a failed FindState, which is negative, without a
  // test of their own.
  if (i < 0 || i >= static_cast<int>(t->value.size())) return;
  t->value[i] = v;
  t->has[i] = true;
}

bool ReadTable(const std::string& path, char delimiter, std::vector<std::vector<std::string>>* rows,
               std::string* error) {
  // An empty file counts as unreadable, so callers may use rows[0] at once.
  if (ReadDelimited(path, delimiter, rows) && !rows->empty()) return true;
  *error = path + ": cannot be read";
  return false;
}

bool ReadJsonArray(const std::string& path, CPLJSONArray* out, std::string* error) {
  CPLJSONDocument doc;
  // The root's type is tested before the conversion, so a file holding an object or a plain value
  // is reported as an error.
  if (!doc.Load(path) || doc.GetRoot().GetType() != CPLJSONObject::Type::Array) {
    *error = path + ": not a JSON array";
    return false;
  }
  *out = doc.GetRoot().ToArray();
  return true;
}

// The column of a header row, or -1.
int Column(const std::vector<std::string>& header, const char* name) {
  for (size_t i = 0; i < header.size(); ++i) {
    // The match is exact, including case, and the first of two equal names wins.
    if (header[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool Census(const std::string& dir, const GeoData& geo, Tables* t, std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(dir + "/population_engineers_hurricanes.csv", ',', &rows, error)) return false;
  int id = Column(rows[0], "id"), pop = Column(rows[0], "population"),
      hur = Column(rows[0], "hurricanes");
  if (id < 0 || pop < 0 || hur < 0) {
    *error = "population_engineers_hurricanes.csv: columns id, population, hurricanes expected";
    return false;
  }
  Theme population = StateTheme("pop", "Population, 2016",
                                "Census Bureau, American Community Survey", " people", 0);
  // The areas are those of the drawn outlines (land only, cut at the shore, in an equal-area
  // projection), not the published land areas: the titles say so.
  Theme density = StateTheme("dens", "People per sq mi as drawn, 2016",
                             "Census Bureau; areas of the drawn outlines", " per sq mi", 1);
  Theme area = StateTheme("area", "Area as drawn, sq mi",
                          "Census Bureau cartographic boundaries, equal-area outline", " sq mi", 0);
  Theme hurricanes = StateTheme("hurr", "Hurricane landfalls", "NOAA National Climatic Data Center",
                                " landfalls", 0);
  for (size_t r = 1; r < rows.size(); ++r) {
    // The row must reach the furthest of the three columns: with columns 0, 1 and 3 it needs four
    // fields. Shorter rows are passed over.
    if (rows[r].size() <= static_cast<size_t>(std::max({id, pop, hur}))) continue;
    int s = FindState(rows[r][id]);
    if (s < 0) continue;
    double people = atof(rows[r][pop].c_str());
    Set(&population, s, people);
    // 1,000,000 people on 10,000 km2 are 3,861 sq mi and so 259.0 per sq mi.
    Set(&density, s, people / (geo.stateAreaKm2[s] * kSqMiPerKm2));
    Set(&hurricanes, s, atof(rows[r][hur].c_str()));
  }
  // Areas come from the outlines and not from the CSV, so a state without a row still gets one.
  for (int s = 0; s < kStateCount; ++s) Set(&area, s, geo.stateAreaKm2[s] * kSqMiPerKm2);
  // The order here is the order of the themes in the table, and so of their items in the country's
  // and the states' texts.
  for (Theme* theme : {&population, &density, &area, &hurricanes}) t->themes.push_back(*theme);
  return true;
}

bool Income(const std::string& dir, Tables* t, std::string* error) {
  CPLJSONArray rows;
  if (!ReadJsonArray(dir + "/income.json", &rows, error)) return false;
  Theme low = StateTheme("inclow", "Households under $25,000, 2013",
                         "Census Bureau, ACS 3-year estimates 2013", "% of households", 1);
  Theme high = StateTheme("inchi", "Households over $150,000, 2013",
                          "Census Bureau, ACS 3-year estimates 2013", "% of households", 1);
  for (const CPLJSONObject& row : rows) {
    // A missing id becomes -1, which FindState is expected to refuse. Ids are numbers here, so
    // they arrive without a leading zero.
    int s = FindState(std::to_string(row.GetInteger("id", -1)));
    std::string group = row.GetString("group");
    double pct = row.GetDouble("pct") * 100;
    Theme* theme = nullptr;
    // Several income groups make up one theme: three below $25,000 and two above $150,000. The
    // groups between match neither and are skipped.
    if (group == "<10000" || group == "10000 to 14999" || group == "15000 to 24999") theme = &low;
    if (group == "150000 to 199999" || group == "200000+") theme = &high;
    if (!theme || s < 0) continue;
    // Adds to what earlier groups left, starting from the 0 of StateTheme: shares of 0.07, 0.05
    // and 0.11 build up to 7, 12 and 23. A group listed twice for a state would count twice.
    Set(theme, s, theme->value[s] + pct);
  }
  t->themes.push_back(low);
  t->themes.push_back(high);
  return true;
}

bool Obesity(const std::string& dir, Tables* t, std::string* error) {
  CPLJSONArray rows;
  if (!ReadJsonArray(dir + "/obesity.json", &rows, error)) return false;
  Theme obesity = StateTheme("obes", "Obesity rate, 1995", "CDC, BRFSS 1995", "% of adults", 1);
  for (const CPLJSONObject& row : rows) {
    // The file gives a fraction, shown as a percentage. Rows of unknown states end in Set, which
    // drops the negative index.
    Set(&obesity, FindState(std::to_string(row.GetInteger("id", -1))), row.GetDouble("rate") * 100);
  }
  t->themes.push_back(obesity);
  return true;
}

bool Airports(const std::string& dir, Tables* t, std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(dir + "/airports.csv", ',', &rows, error)) return false;
  int state = Column(rows[0], "state");
  if (state < 0) {
    *error = "airports.csv: no state column";
    return false;
  }
  Theme airports = StateTheme("airp", "Airports", "FAA airport list", " airports", 0);
  // Every state starts with a real 0, so that one without a listed airport shows 0 airports and
  // takes part in the ranking instead of reading "no data".
  for (int s = 0; s < kStateCount; ++s) Set(&airports, s, 0);
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() <= static_cast<size_t>(state)) continue;
    int s = FindState(rows[r][state]);
    // Only entries of two characters count, so a state's full name in this column adds nothing.
    if (s >= 0 && rows[r][state].size() == 2) Set(&airports, s, airports.value[s] + 1);
  }
  t->themes.push_back(airports);
  return true;
}

bool Unemployment(const std::string& dir, const GeoData& geo, Tables* t, std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(dir + "/unemployment.tsv", '\t', &rows, error)) return false;
  std::map<long, int> byFips;
  for (size_t i = 0; i < geo.counties.size(); ++i)
    byFips[atol(geo.counties[i].fips.c_str())] = static_cast<int>(i);
  Theme u;
  u.code = "unemp";
  u.title = "County unemployment, 2009";
  u.source = "Bureau of Labor Statistics, LAUS 2009";
  u.unit = "% of the labour force";
  u.decimals = 1;
  u.byCounty = true;
  // Sized by county and not by state, which is why StateTheme isn't used.
  u.value.assign(geo.counties.size(), 0);
  u.has.assign(geo.counties.size(), false);
  // Areas whose codes changed after 2009 (renamed, or split in two) take the figure of the area
  // they were, or were part of: Shannon County is Oglala Lakota County; Wade Hampton is Kusilvak;
  // Wrangell-Petersburg, Prince of Wales-Outer Ketchikan and Skagway-Hoonah-Angoon were split.
  const std::multimap<long, long> successors{{46113, 46102}, {2270, 2158}, {2280, 2275},
                                             {2280, 2195},   {2201, 2198}, {2232, 2230},
                                             {2232, 2105}};
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() < 2) continue;
    long fips = atol(rows[r][0].c_str());
    double v = atof(rows[r][1].c_str()) * 100;
    auto c = byFips.find(fips);
    // A county's own row overwrites whatever is there, while a figure handed down from an old code
    // fills only a gap. The own figure therefore wins whichever row comes first.
    if (c != byFips.end()) Set(&u, c->second, v);
    // One old code can lead to several new ones: 2280 gives its figure to 2275 and 2195. For a
    // code without successors the range is empty.
    auto [from, to] = successors.equal_range(fips);
    for (auto it = from; it != to; ++it) {
      auto now = byFips.find(it->second);
      if (now != byFips.end() && !u.has[now->second]) Set(&u, now->second, v);
    }
  }
  t->themes.push_back(u);
  return true;
}

bool Capitals(const std::string& dir, Tables* t, std::string* error) {
  CPLJSONArray rows;
  if (!ReadJsonArray(dir + "/us-state-capitals.json", &rows, error)) return false;
  for (const CPLJSONObject& row : rows) {
    int s = FindState(row.GetString("state"));
    if (s < 0) continue;
    // The last field marks the entry as known; states not in the file keep false, which the texts
    // test before using the city.
    t->capitals[s] =
        Capital{row.GetString("city"), row.GetDouble("lon"), row.GetDouble("lat"), true};
  }
  return true;
}

}  // namespace

bool LoadTables(const std::string& dir, const GeoData& geo, Tables* t, std::string* error) {
  // The && stops at the first failure. Themes appended before it stay in *t, so the tables are
  // complete only when this returns true.
  return Census(dir, geo, t, error) && Income(dir, t, error) && Obesity(dir, t, error) &&
         Airports(dir, t, error) && Unemployment(dir, geo, t, error) && Capitals(dir, t, error);
}

namespace {

// A value as people write it: blanks around it, thousands grouped by commas ("1,234.5"), a sign,
// a decimal point. False for anything else ("3,5", "n/a", "12 people").
bool ReadValue(std::string text, double* v) {
  size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  text = text.substr(first, last - first + 1);
  static const std::regex grouped(R"([+-]?\d{1,3}(,\d{3})+(\.\d*)?)");
  if (text.find(',') != std::string::npos) {
    // Commas must split off groups of three: "1,234.5" passes and becomes 1234.5, while "12,34" is
    // refused and not read as 1234.
    if (!std::regex_match(text, grouped)) return false;
    std::erase(text, ',');
  }
  char* end = nullptr;
  *v = strtod(text.c_str(), &end);
  // The whole text must have been used, which refuses "12 people", and the result must be finite,
  // because strtod also accepts "inf" and "nan".
  return end == text.c_str() + text.size() && std::isfinite(*v);
}

}  // namespace

std::string ListTitle(const std::string& title) {
  if (title.size() <= kTitleSize) return title;
  // The search starts at the character just after the limit, so a word that ends exactly there is
  // kept: "People without health insurance, 2016" has a blank at 32, is cut to 32 characters and
  // then loses the comma. Without a usable blank the title is cut at the limit, inside a word.
  size_t cut = title.find_last_of(' ', kTitleSize);
  std::string out = title.substr(0, cut == std::string::npos || cut == 0 ? kTitleSize : cut);
  while (!out.empty() && std::string(" ,;:-").find(out.back()) != std::string::npos) out.pop_back();
  return out;
}

bool LoadCsvTheme(const std::string& path, Theme* theme, std::vector<std::string>* problems,
                  std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(path, ',', &rows, error)) return false;
  // Values from an earlier load are dropped; code, title, unit and the other fields stay as the
  // caller set them.
  theme->value.assign(kStateCount, 0);
  theme->has.assign(kStateCount, false);
  std::vector<size_t> lineOf(kStateCount, 0);
  auto line = [](size_t r) { return "line " + std::to_string(r + 1) + ": "; };
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row.size() < 2) {
      // An empty line arrives as one empty field and is passed over without a report.
      if (!(row.size() == 1 && row[0].empty()))
        problems->push_back(line(r) + "a state and a value expected, separated by a comma");
      continue;
    }
    int s = FindState(row.front());
    double v = 0;
    bool number = ReadValue(row.back(), &v);
    // Either half failing is enough in the first row: in "State,2016" the last field is a number,
    // yet the row is a header.
    if (r == 0 && (s < 0 || !number)) continue;  // a header
    if (s < 0) {
      problems->push_back(line(r) + "unknown state \"" + row.front() + "\"");
    } else if (!number) {
      problems->push_back(line(r) + kStates[s].name + ": \"" + row.back() + "\" is not a number");
    } else if (theme->has[s]) {
      // The first value for a state stands, and the message names the line it came from.
      problems->push_back(line(r) + kStates[s].name + " again (first on line " +
                          std::to_string(lineOf[s] + 1) + "): this line is left out");
    } else {
      Set(theme, s, v);
      lineOf[s] = r;
    }
  }
  std::string missing;
  for (int s = 0; s < kStateCount; ++s) {
    if (!theme->has[s]) missing += (missing.empty() ? "" : ", ") + std::string(kStates[s].name);
  }
  // Some states without a value are only a problem to report; none with a value is a failure. In
  // that case *problems still holds the messages for the single lines.
  if (std::none_of(theme->has.begin(), theme->has.end(), [](bool b) { return b; })) {
    *error = path + ": no line gives a state a value";
    return false;
  }
  if (!missing.empty()) problems->push_back("no value for " + missing);
  return true;
}
