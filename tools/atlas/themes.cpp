/*
 * Turns data files into themes: vectors of values indexed by state or county, with a parallel has
 * vector marking which entries were given. LoadTables runs one loader per source file; each
 * matches rows to indexes through FindState or a FIPS map, fills its themes through Set and
 * appends them to Tables once its rows are read. Capitals go into a separate array indexed by
 * state. LoadCsvTheme is the other way in: it fills one theme from a CSV and lists doubtful rows
 * as problems instead of failing on them.
 */
#include "themes.h"

#include <cpl_json.h>

#include <algorithm>
#include <cstdlib>
#include <map>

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
  t.value.assign(kStateCount, 0);
  t.has.assign(kStateCount, false);
  return t;
}

// Keeps value and has in step; has is what tells a real 0 from no value. An index outside the
// vector is dropped, so Obesity can pass a negative FindState result straight in.
void Set(Theme* t, int i, double v) {
  if (i < 0 || i >= static_cast<int>(t->value.size())) return;
  t->value[i] = v;
  t->has[i] = true;
}

bool ReadTable(const std::string& path, char delimiter, std::vector<std::vector<std::string>>* rows,
               std::string* error) {
  // An empty table counts as unreadable, so after success callers may use rows[0] without a check.
  if (ReadDelimited(path, delimiter, rows) && !rows->empty()) return true;
  *error = path + ": cannot be read";
  return false;
}

bool ReadJsonArray(const std::string& path, CPLJSONArray* out, std::string* error) {
  CPLJSONDocument doc;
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
  Theme density = StateTheme("dens", "People per square mile, 2016",
                             "Census Bureau; areas from the boundaries", " per sq mi", 1);
  Theme area = StateTheme("area", "Area in square miles", "Census Bureau cartographic boundaries",
                          " sq mi", 0);
  Theme hurricanes = StateTheme("hurr", "Hurricane landfalls", "NOAA National Climatic Data Center",
                                " landfalls", 0);
  for (size_t r = 1; r < rows.size(); ++r) {
    // The row must reach the rightmost of the three columns: with indexes 0, 1 and 3 it needs at
    // least four fields.
    if (rows[r].size() <= static_cast<size_t>(std::max({id, pop, hur}))) continue;
    int s = FindState(rows[r][id]);
    if (s < 0) continue;
    double people = atof(rows[r][pop].c_str());
    Set(&population, s, people);
    // People are divided by square miles: 386,102 people on 1,000 km2, which is 386.102 sq mi,
    // give 1,000 per sq mi.
    Set(&density, s, people / (geo.stateAreaKm2[s] * kSqMiPerKm2));
    Set(&hurricanes, s, atof(rows[r][hur].c_str()));
  }
  // Area depends only on the boundaries, so it is set for every state, even one with no usable row
  // in the CSV.
  for (int s = 0; s < kStateCount; ++s) Set(&area, s, geo.stateAreaKm2[s] * kSqMiPerKm2);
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
    int s = FindState(std::to_string(row.GetInteger("id", -1)));
    std::string group = row.GetString("group");
    // The file holds fractions: 0.05 becomes 5 percent.
    double pct = row.GetDouble("pct") * 100;
    Theme* theme = nullptr;
    // Several income groups feed one theme. Groups between the two ranges leave the pointer null
    // and are skipped below.
    if (group == "<10000" || group == "10000 to 14999" || group == "15000 to 24999") theme = &low;
    if (group == "150000 to 199999" || group == "200000+") theme = &high;
    if (!theme || s < 0) continue;
    // Adds to what earlier rows gave, starting from the 0 StateTheme put there: groups of 0.07,
    // 0.05 and 0.11 make 23 percent. A repeated row would be counted twice.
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
  // Marks each state as having a value before counting, so a state without airports shows 0 rather
  // than no data.
  for (int s = 0; s < kStateCount; ++s) Set(&airports, s, 0);
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() <= static_cast<size_t>(state)) continue;
    int s = FindState(rows[r][state]);
    // Only two-character fields are counted; a state written out in full is passed over even when
    // FindState knows it.
    if (s >= 0 && rows[r][state].size() == 2) Set(&airports, s, airports.value[s] + 1);
  }
  t->themes.push_back(airports);
  return true;
}

bool Unemployment(const std::string& dir, const GeoData& geo, Tables* t, std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(dir + "/unemployment.tsv", '\t', &rows, error)) return false;
  // Keyed by number rather than text, so "01001" and "1001" meet at 1001 and leading zeros cannot
  // break the match.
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
  // Sized by the county list, so the theme's indexes hold only for the GeoData it was built with.
  u.value.assign(geo.counties.size(), 0);
  u.has.assign(geo.counties.size(), false);
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() < 2) continue;
    auto c = byFips.find(atol(rows[r][0].c_str()));
    if (c != byFips.end()) Set(&u, c->second, atof(rows[r][1].c_str()) * 100);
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
    // The final true sets known, which stays false for states the file does not name. A later row
    // for the same state replaces the earlier one.
    t->capitals[s] =
        Capital{row.GetString("city"), row.GetDouble("lon"), row.GetDouble("lat"), true};
  }
  return true;
}

}  // namespace

// The && chain stops at the first loader that fails, with its message in *error; themes appended
// by earlier loaders stay in *t.
bool LoadTables(const std::string& dir, const GeoData& geo, Tables* t, std::string* error) {
  return Census(dir, geo, t, error) && Income(dir, t, error) && Obesity(dir, t, error) &&
         Airports(dir, t, error) && Unemployment(dir, geo, t, error) && Capitals(dir, t, error);
}

// Fills only value and has, leaving title, unit and the other fields to the caller. False means
// the file could not be read; bad rows still give true, so the caller must look at *problems as
// well.
bool LoadCsvTheme(const std::string& path, Theme* theme, std::vector<std::string>* problems,
                  std::string* error) {
  std::vector<std::vector<std::string>> rows;
  if (!ReadTable(path, ',', &rows, error)) return false;
  theme->value.assign(kStateCount, 0);
  theme->has.assign(kStateCount, false);
  // Starts at row 0 because the header is optional.
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row.size() < 2) continue;
    int s = FindState(row.front());
    char* end = nullptr;
    double v = strtod(row.back().c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored, so
    // "12%" reads as 12.
    bool number = end != row.back().c_str();
    // The first row passes for a header when either its state or its value is not understood. A
    // first row of "Ohio,n/a" is therefore skipped here, and Ohio is named below among the states
    // without a value.
    if (r == 0 && (s < 0 || !number)) continue;  // a header
    if (s < 0) {
      problems->push_back("line " + std::to_string(r + 1) + ": unknown state \"" + row.front() +
                          "\"");
    } else if (!number) {
      problems->push_back("line " + std::to_string(r + 1) + ": " + kStates[s].name + ": no value");
    } else {
      Set(theme, s, v);
    }
  }
  std::string missing;
  // Tests has, not value, so a state given as 0 is not listed. States whose rows were too short or
  // had no number do appear.
  for (int s = 0; s < kStateCount; ++s) {
    if (!theme->has[s]) missing += (missing.empty() ? "" : ", ") + std::string(kStates[s].name);
  }
  if (!missing.empty()) problems->push_back("no value for " + missing);
  return true;
}
