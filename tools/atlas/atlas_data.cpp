/*
 * Builds the words, label lines and place group names that the atlas's macros are put together
 * from.
 */
#include "atlas_data.h"

#include "labels.h"

// An empty word is quoted too, so that it still stands as a word on the line.
std::string Word(const std::string& s) {
  if (!s.empty() && s.find_first_of(" \t\"'\\") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string LabelLine(const Rect& r, const std::string& name) {
  return "label " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
         std::to_string(r.right) + " " + std::to_string(r.bottom) + " " + Word(name);
}

std::string PlaceGroup(const Place& p) {
  std::string suffix = std::string(", ") + kStates[p.state].postal;
  // Only the name is cut: ", TX" takes 4 characters, which leaves it 28.
  return p.name.substr(0, 32 - suffix.size()) + suffix;
}
