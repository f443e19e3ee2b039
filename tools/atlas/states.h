#pragma once

#include <string>

// The 50 states and the District of Columbia, with the region each belongs to.
struct StateInfo {
  const char* fips;    // two-digit FIPS code, as the boundary files spell it
  const char* postal;  // postal code
  const char* name;
  int region;  // index into kRegions
};

struct RegionInfo {
  const char* name;  // the map group's name
  const char* code;  // base of its file names, apart from the states' postal codes
};

inline constexpr int kStateCount = 51;
inline constexpr int kRegionCount = 7;
inline constexpr int kAlaskaHawaii = 6;  // the region drawn as two panels

extern const StateInfo kStates[kStateCount];
extern const RegionInfo kRegions[kRegionCount];
inline constexpr const char* kCountryName = "United States";

// The state named by a name, postal code or FIPS code (blanks around it, letter case and a
// leading zero of a FIPS code do not matter), or -1.
int FindState(const std::string& key);
// Base of a state's file names: its postal code in lower case.
std::string StateCode(int state);
