#pragma once

// Map image files made by the converter (atlas16-img) from test pictures.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/map_picture.h"

namespace testpic {

// Encodes a picture into the map image at path; option is "" (packed) or "--raw". Returns the
// file's bytes, empty when the converter failed.
inline std::vector<uint8_t> MakeMapImage(const std::string& path, const std::vector<uint8_t>& px,
                                         const std::array<uint32_t, 16>& rgb,
                                         const std::string& option = "") {
  std::string png = path + ".png";
  if (!WriteIndexedPng(png, px, rgb)) return {};
  std::string command =
      std::string(ATLAS16_TOOLS_DIR) + "/img/atlas16-img encode " + png + " " + path + " " + option;
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

}  // namespace testpic
