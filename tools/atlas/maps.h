#pragma once

#include <string>

#include "atlas_data.h"
#include "platform/kit/rect.h"

// The maps of the atlas, each a job the builder can run on its own.
struct MapJob {
  enum class Kind { Opening, Country, Region, State, Theme };
  Kind kind;
  int index = 0;     // region, state or theme
  std::string code;  // base of the image and macro names
  std::string title;
};

std::vector<MapJob> AtlasJobs(const AtlasData& data);

// Draws the map, writes its image to imagePath and returns its command lines; false with a
// reason when the image cannot be written.
bool BuildMap(const AtlasData& data, const MapJob& job, const std::string& imagePath,
              MapResult* result, std::string* error);

// The click rectangle of the opening picture, as loadopen takes it.
inline constexpr Rect kOpeningPrompt{216, 300, 423, 331};
