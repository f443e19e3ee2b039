#pragma once

#include <set>
#include <string>

#include "atlas_data.h"

// Text item files (loadt): headings with a dot, the Text menu's label after the bar, facts
// computed from the data below.
std::string CountryTexts(const AtlasData& data);
std::string RegionTexts(const AtlasData& data, int region);
std::string StateTexts(const AtlasData& data, int state);
std::string ThemeTexts(const AtlasData& data, int theme);

// The text a place's label leads to.
std::string PlaceText(const AtlasData& data, const Place& p);

// A county's name as its state calls it: "Travis County", "Orleans Parish", "St. Louis (city)".
std::string CountyTitle(const County& c);
// Where a county lies in its state, its size and the places the state's map names in it.
std::string CountyText(const AtlasData& data, int county, const std::set<int>& labelled);
