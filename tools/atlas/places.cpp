#include "places.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <protozero/pbf_message.hpp>
#include <protozero/varint.hpp>

#include "ascii.h"
#include "states.h"

namespace {

// The fields of a place message.
enum class CityField : protozero::pbf_tag_type {
  kName = 2,
  kCountry = 3,
  kAdminCode = 8,
  kPopulation = 9,
  kLonDelta = 10,  // zigzag, hundred-thousandths of a degree, from the previous place
  kLatDelta = 11,
};

}  // namespace

bool LoadPlaces(const std::string& path, std::vector<Place>* places, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    *error = path + ": cannot be read";
    return false;
  }
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  int64_t lon = 0, lat = 0;
  try {
    while (at < end) {
      uint64_t size = protozero::decode_varint(&at, end);
      if (size > static_cast<uint64_t>(end - at)) throw protozero::end_of_buffer_exception{};
      protozero::pbf_message<CityField> message(at, size);
      at += size;
      Place p;
      std::string country, admin;
      while (message.next()) {
        switch (message.tag()) {
          case CityField::kName:
            p.name = Ascii(message.get_string());
            break;
          case CityField::kCountry:
            country = message.get_string();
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
            message.skip();
        }
      }
      p.lon = lon / 1e5;
      p.lat = lat / 1e5;
      if (country != "US" || admin.size() != 2) continue;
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
  for (size_t i = 0; i < places->size(); ++i) {
    (*places)[i].rank =
        i > 0 && (*places)[i - 1].state == (*places)[i].state ? (*places)[i - 1].rank + 1 : 1;
  }
  return true;
}
