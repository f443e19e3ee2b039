#pragma once

#include <string>
#include <vector>

// A populated place of the United States from the GeoNames extract.
struct Place {
  std::string name;
  int state = -1;
  long population = 0;
  double lon = 0, lat = 0;
  int county = -1;  // filled in for the places that are labelled
  int rank = 0;     // 1 = the state's largest
};

// Reads cities.pbf: a stream of length-delimited messages, one a place. Keeps the places of the
// 50 states and DC, sorted by state and then by population, largest first, ranks filled in.
bool LoadPlaces(const std::string& path, std::vector<Place>* places, std::string* error);
// Takes out the places the extract holds a second time under another form of the name, near
// the place of the plain name and of like size: "City of Milford", "Makakilo City", "North
// Stamford" and "West Albany" (sections given the city's people), "Metairie Terrace",
// "Lexington-Fayette". Ranks afresh.
void DropDuplicates(std::vector<Place>* places);
// Ranks places sorted that way afresh, after some were taken out.
void RankPlaces(std::vector<Place>* places);

// The places of one state (indexes into `places`, largest first) a map may name, in the order
// to try them: the capital first, then the rest. A name stands for the largest place of it
// only, and a name that two places of like size share is left off altogether: the extract
// holds some towns twice, once misplaced. The capital's name is always kept.
std::vector<int> MapCandidates(const std::vector<Place>& places, const std::vector<int>& ofState,
                               const std::string& capital);
