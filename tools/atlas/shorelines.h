#pragma once

#include <string>
#include <vector>

#include "geodata.h"

// Shorelines from the binned files of the GSHHG shoreline database (Debian's gmt-gshhg
// packages): level 1 is land, 2 a lake on it, 3 an island in a lake, 4 a pond on such an island.
struct Shoreline {
  int level = 0;
  GeometryPtr shape;  // one polygon, longitude and latitude
};

// Reads the binned file, joins the pieces every bin holds into whole polygons and keeps those of
// levels 1 to 4 that reach into the box, clipped to it. Longitudes of the box run from -360 to
// 360 so that a box may reach across the date line.
bool LoadShorelines(const std::string& path, const OGREnvelope& box,
                    std::vector<Shoreline>* shorelines, std::string* error);

// North America and the seas around it, Chukotka across the date line included: the part of
// the shorelines the atlas draws.
inline OGREnvelope NorthAmericaBox() {
  OGREnvelope box;
  box.MinX = -195;
  box.MaxX = -50;
  box.MinY = 5;
  box.MaxY = 85;
  return box;
}

// The GSHHG release the builder is made for: a different one may hold other polygons.
inline constexpr const char* kShorelineVersion = "2.3.7";
