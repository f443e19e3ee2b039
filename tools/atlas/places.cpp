/*
 * Decodes a protobuf stream of places into a list sorted by state and size, and picks from such a
 * list the names a state's map may show. Loading keeps running sums for the delta-coded
 * coordinates, filters each message once it is fully read, then sorts and ranks. Ranking depends
 * on that sort, since it looks only at the neighbour before. The picking works on indexes and
 * leaves the list unchanged.
 */
#include "places.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include <protozero/pbf_message.hpp>
#include <protozero/varint.hpp>

#include "ascii.h"
#include "states.h"

namespace {

// The fields of a place message.
enum class CityField : protozero::pbf_tag_type {
  kName = 2,
  kCountry = 3,
  kFeature = 7,  // GeoNames feature code
  kAdminCode = 8,
  kPopulation = 9,
  kLonDelta = 10,  // zigzag, hundred-thousandths of a degree, from the previous place
  kLatDelta = 11,
};

}  // namespace

bool LoadPlaces(const std::string& path, std::vector<Place>* places, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the fail bit without the end-of-file bit and ends here; an empty file
  // passes and adds no places.
  if (!in && !in.eof()) {
    *error = path + ": cannot be read";
    return false;
  }
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  // The sums outlive each message because every delta counts from the message before, kept or not.
  // Deltas of -10000000 and then 5 give longitudes -100 and -99.99995.
  int64_t lon = 0, lat = 0;
  try {
    while (at < end) {
      uint64_t size = protozero::decode_varint(&at, end);
      // Compared with the bytes left before the message is formed, so a cut-off file takes the
      // same error path as a malformed one.
      if (size > static_cast<uint64_t>(end - at)) throw protozero::end_of_buffer_exception{};
      protozero::pbf_message<CityField> message(at, size);
      // Moved on before parsing, so that each continue below lands on the next message.
      at += size;
      Place p;
      std::string country, admin, feature;
      while (message.next()) {
        switch (message.tag()) {
          case CityField::kName:
            p.name = Ascii(message.get_string());
            break;
          case CityField::kCountry:
            country = message.get_string();
            break;
          case CityField::kFeature:
            feature = message.get_string();
            break;
          case CityField::kAdminCode:
            admin = message.get_string();
            break;
          case CityField::kPopulation:
            p.population = static_cast<long>(message.get_uint64());
            break;
          case CityField::kLonDelta:
            lon += message.get_sint64();
            break;
          case CityField::kLatDelta:
            lat += message.get_sint64();
            break;
          default:
            // Protozero wants every field either read or skipped before the next call of next().
            message.skip();
        }
      }
      // Qualifiers such as "(village)" or "(balance)" tell census units apart, not places.
      size_t qualifier = p.name.rfind(" (");
      if (qualifier != std::string::npos && p.name.back() == ')') p.name.erase(qualifier);
      p.lon = lon / 1e5;
      p.lat = lat / 1e5;
      // Filtering waits until the message is read through: leaving earlier could lose a delta and
      // shift all later places.
      if (country != "US" || admin.size() != 2) continue;
      // Sections of a city (PPLX) and abandoned places (PPLQ) are no places of their own.
      if (feature == "PPLX" || feature == "PPLQ") continue;
      // A code outside the table, such as PR, gives -1 and drops the place.
      p.state = FindState(admin);
      if (p.state >= 0 && !p.name.empty()) places->push_back(std::move(p));
    }
  } catch (const protozero::exception& e) {
    *error = path + ": " + e.what();
    return false;
  }
  std::stable_sort(places->begin(), places->end(), [](const Place& a, const Place& b) {
    return a.state != b.state ? a.state < b.state : a.population > b.population;
  });
  RankPlaces(places);
  return true;
}

// Ties get different ranks: populations 900, 500 and 500 in one state rank 1, 2 and 3.
void RankPlaces(std::vector<Place>* places) {
  for (size_t i = 0; i < places->size(); ++i) {
    (*places)[i].rank =
        i > 0 && (*places)[i - 1].state == (*places)[i].state ? (*places)[i - 1].rank + 1 : 1;
  }
}

std::vector<int> MapCandidates(const std::vector<Place>& places, const std::vector<int>& ofState,
                               const std::string& capital) {
  std::map<std::string, std::vector<long>> sizes;
  for (int i : ofState) sizes[places[i].name].push_back(places[i].population);
  std::vector<int> out;
  for (int i : ofState) {
    const std::string& name = places[i].name;
    std::vector<long>& same = sizes[name];
    // An emptied list marks a name as settled, so its smaller namesakes are passed over.
    if (same.empty()) continue;  // the name is taken or left off
    long largest = *std::max_element(same.begin(), same.end());
    if (places[i].population < largest) continue;
    bool twin =
        std::count_if(same.begin(), same.end(), [&](long v) { return 2 * v >= largest; }) > 1;
    // Sizes 10000 and 6000 are twins, as 2 * 6000 reaches 10000, and the name goes; with 10000 and
    // 4000 the larger stays.
    if (!twin || name == capital) out.push_back(i);
    same.clear();
  }
  // Stable, so the places behind the capital stay in the order of ofState.
  std::stable_partition(out.begin(), out.end(),
                        [&](int i) { return !capital.empty() && places[i].name == capital; });
  return out;
}
