#pragma once

#include <string>
#include <vector>

#include "geodata.h"
#include "places.h"
#include "platform/kit/rect.h"
#include "themes.h"

// Everything the maps, texts and indexes are made from.
struct AtlasData {
  GeoData geo;
  std::vector<Place> places;
  Tables tables;
  std::vector<int> placesOf[kStateCount];  // indexes into places, largest first
};

// What one map adds to the atlas besides its image.
struct MapResult {
  std::vector<std::string> macro;  // the map's command lines
  std::vector<int> places;         // the places it labels
  // Groups its labels lead to beyond those of the atlas: name and macro line of the map.
  std::vector<std::pair<std::string, std::string>> groups;
};

// Quotes a word for a command line when it holds blanks or quotes.
std::string Word(const std::string& s);
// "label L T R B name"
std::string LabelLine(const Rect& r, const std::string& name);
// The group name of a place: "Name, ST", the name cut so that the whole fits 32 characters.
std::string PlaceGroup(const Place& p);
