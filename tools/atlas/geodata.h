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
  // The neighbours' land: their part of the shoreline database's land, clipped to their borders
  // grown a little so that they meet the states' finer borders under them (the states cover
  // the overlap). Then, in the order they are drawn, the lakes, the islands in the lakes and the
  // ponds on those islands. Level 1 and 3 are land, 2 and 4 water.
  struct Country {
    std::string name;  // empty for a neighbour the maps do not name
    int level = 1;
    GeometryPtr shape;
  };
  std::vector<Country> foreign;
};

// Reads the states and counties layers of a TopoJSON file; areas come from the equal-area
// projection of each part of the country.
bool LoadGeoData(const std::string& path, GeoData* data, std::string* error);

// Reads the neighbours' borders from a world TopoJSON file's countries layer and their land
// and the lakes from the shoreline database's binned file.
bool LoadForeignLand(const std::string& worldPath, const std::string& shorelinePath, GeoData* data,
                     std::string* error);

// The index of the county of state s that holds the point, or -1.
int CountyAt(const GeoData& data, int s, double lon, double lat);
