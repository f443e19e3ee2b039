#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ogr_geometry.h>

#include "states.h"

using GeometryPtr = std::unique_ptr<OGRGeometry>;

struct County {
  std::string fips;  // five digits, the state's two first
  std::string name;
  int state = -1;
  GeometryPtr shape;  // longitude and latitude, NAD83
  double areaKm2 = 0;
};

// The boundaries, unprojected, as the TopoJSON file gives them.
struct GeoData {
  GeometryPtr states[kStateCount];
  double stateAreaKm2[kStateCount] = {};
  std::vector<County> counties;
  std::vector<int> countiesOf[kStateCount];  // indexes into counties
  // The land of the southern neighbours (Mexico, Cuba, the Bahamas), coarse; Mexico grown a
  // little so that it meets the states' finer border over it.
  struct Country {
    std::string name;
    GeometryPtr shape;
  };
  std::vector<Country> foreign;
};

// Reads the states and counties layers of a TopoJSON file; areas come from the equal-area
// projection of each part of the country.
bool LoadGeoData(const std::string& path, GeoData* data, std::string* error);

// Reads the neighbours' land from a world TopoJSON file's countries layer. Canada is left out:
// its outline there runs through the Great Lakes, which would read as land.
bool LoadForeignLand(const std::string& path, GeoData* data, std::string* error);

// The index of the county of state s that holds the point, or -1.
int CountyAt(const GeoData& data, int s, double lon, double lat);
