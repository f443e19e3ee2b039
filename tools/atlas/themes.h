#pragma once

#include <string>
#include <vector>

#include "geodata.h"
#include "places.h"

// A thematic map's data: one value per state (or per county), with where it comes from.
struct Theme {
  std::string code;    // base of its file names, at most 6 letters
  std::string title;   // the StatMap entry and the map's title, at most 32 characters
  std::string source;  // one line on the map
  std::string unit;    // after a value in texts, e.g. "%" or " people"
  int decimals = 0;
  bool byCounty = false;
  int classes = 5;            // quantile classes on the map, 2 to 5
  std::vector<double> value;  // by state (kStateCount) or by county index
  std::vector<bool> has;
};

// State facts the texts and maps use beside the themes.
struct Capital {
  std::string city;
  double lon = 0, lat = 0;
  bool known = false;
};

struct Tables {
  std::vector<Theme> themes;
  Capital capitals[kStateCount];
};

inline constexpr size_t kTitleSize = 32;  // of a StatMap entry

// A title that fits the StatMap list: cut after its last whole word that fits, without the
// punctuation before the cut.
std::string ListTitle(const std::string& title);

// Reads the vega-datasets tables under dataDir and makes the demo atlas's themes.
bool LoadTables(const std::string& dataDir, const GeoData& geo, Tables* tables, std::string* error);

// A theme from a CSV of state, value rows (state by name, postal code or FIPS code, in the first
// column; the value in the last). Rows whose state is unknown and states with no row are
// reported by name in *problems.
bool LoadCsvTheme(const std::string& path, Theme* theme, std::vector<std::string>* problems,
                  std::string* error);
