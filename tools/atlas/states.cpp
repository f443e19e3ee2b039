/*
 * Holds the fixed tables of regions and states and finds a state's index from text. That index is
 * what other code uses to subscript per-state data, so it has to mean the same everywhere. Lookups
 * fold both the key and the table's spelling, which makes case and surrounding blanks irrelevant.
 */
#include "states.h"

#include <cctype>
#include <cstdlib>

// clang-format off
const RegionInfo kRegions[kRegionCount] = {
    {"Northwestern U.S.", "rnw"}, {"North Central U.S.", "rnc"}, {"Northeastern U.S.", "rne"},
    {"Southwestern U.S.", "rsw"}, {"South Central U.S.", "rsc"}, {"Southeastern U.S.", "rse"},
    {"Alaska/Hawaii", "rakhi"},
};

// Subscripts of kRegions, in its order; AH must equal kAlaskaHawaii. NE, NC and SC are regions
// here, not the states with those postal codes.
enum { NW, NC, NE, SW, SC, SE, AH };

// Position is not the FIPS code, which has gaps: Colorado is 08 but has index 5. Moving a row
// changes the order in which places are sorted by state.
const StateInfo kStates[kStateCount] = {
    {"01", "AL", "Alabama", SE},        {"02", "AK", "Alaska", AH},
    {"04", "AZ", "Arizona", SW},        {"05", "AR", "Arkansas", SC},
    {"06", "CA", "California", SW},     {"08", "CO", "Colorado", SW},
    {"09", "CT", "Connecticut", NE},    {"10", "DE", "Delaware", NE},
    {"11", "DC", "District of Columbia", NE},
    {"12", "FL", "Florida", SE},        {"13", "GA", "Georgia", SE},
    {"15", "HI", "Hawaii", AH},         {"16", "ID", "Idaho", NW},
    {"17", "IL", "Illinois", NC},       {"18", "IN", "Indiana", NC},
    {"19", "IA", "Iowa", NC},           {"20", "KS", "Kansas", SC},
    {"21", "KY", "Kentucky", SE},       {"22", "LA", "Louisiana", SC},
    {"23", "ME", "Maine", NE},          {"24", "MD", "Maryland", NE},
    {"25", "MA", "Massachusetts", NE},  {"26", "MI", "Michigan", NC},
    {"27", "MN", "Minnesota", NC},      {"28", "MS", "Mississippi", SE},
    {"29", "MO", "Missouri", SC},       {"30", "MT", "Montana", NW},
    {"31", "NE", "Nebraska", NC},       {"32", "NV", "Nevada", SW},
    {"33", "NH", "New Hampshire", NE},  {"34", "NJ", "New Jersey", NE},
    {"35", "NM", "New Mexico", SW},     {"36", "NY", "New York", NE},
    {"37", "NC", "North Carolina", SE}, {"38", "ND", "North Dakota", NC},
    {"39", "OH", "Ohio", NE},           {"40", "OK", "Oklahoma", SC},
    {"41", "OR", "Oregon", NW},         {"42", "PA", "Pennsylvania", NE},
    {"44", "RI", "Rhode Island", NE},   {"45", "SC", "South Carolina", SE},
    {"46", "SD", "South Dakota", NC},   {"47", "TN", "Tennessee", SE},
    {"48", "TX", "Texas", SC},          {"49", "UT", "Utah", SW},
    {"50", "VT", "Vermont", NE},        {"51", "VA", "Virginia", SE},
    {"53", "WA", "Washington", NW},     {"54", "WV", "West Virginia", SE},
    {"55", "WI", "Wisconsin", NC},      {"56", "WY", "Wyoming", NW},
};
// clang-format on

namespace {

// Also strips quotes and a trailing line end, so a quoted table cell matches: "Ohio" in quotes
// becomes ohio.
std::string Folded(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\"");
  size_t e = s.find_last_not_of(" \t\r\n\"");
  std::string out;
  if (b == std::string::npos) return out;
  for (size_t i = b; i <= e; ++i)
    out += static_cast<char>(tolower(static_cast<unsigned char>(s[i])));
  return out;
}

bool AllDigits(const std::string& s) {
  // An empty key is no number; it goes on to the name comparison, matches nothing there and gives
  // -1.
  if (s.empty()) return false;
  for (char c : s) {
    // The cast matters because isdigit is undefined for negative char values.
    if (!isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

int FindState(const std::string& key) {
  std::string k = Folded(key);
  // Compared as numbers, so 6 and 06 both find California. An unknown number such as 3 ends with
  // -1 without trying names.
  if (AllDigits(k)) {
    int fips = atoi(k.c_str());
    for (int i = 0; i < kStateCount; ++i) {
      if (atoi(kStates[i].fips) == fips) return i;
    }
    return -1;
  }
  for (int i = 0; i < kStateCount; ++i) {
    if (k == Folded(kStates[i].postal) || k == Folded(kStates[i].name)) return i;
  }
  // Spellings of the District that the table lacks; the inner call matches the postal code, so it
  // goes one level deep.
  if (k == "washington dc" || k == "washington, dc" || k == "d.c.") return FindState("DC");
  return -1;
}

// Needs a valid index: the -1 of a failed FindState must not get here.
std::string StateCode(int state) {
  return Folded(kStates[state].postal);
}
