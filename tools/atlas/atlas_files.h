#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The members of one zoo archive, by name (at most 12 characters).
using Members = std::map<std::string, std::string>;

// A macro as archive members of at most 2,048 bytes each: lines that do not fit go on in
// `base2.mac`, `base3.mac` ..., each part ending in the line that runs the next.
void AddMacro(Members* maps, const std::string& base, const std::vector<std::string>& lines);

// Writes an archive of the members; false with a reason.
bool WriteArchive(const std::string& path, const Members& members, std::string* error);
bool WriteText(const std::string& path, const std::string& text, std::string* error);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// A name index entry: the name, the second column and the group it leads to.
struct IndexEntry {
  std::string name;
  std::string second;
  std::string group;
};

// The cell files of both index layouts and _INDEX.idx, sorted case-blind, into dir.
bool WriteIndexes(const std::string& dir, std::vector<IndexEntry> entries, std::string* error);

// The cell of a layout that a name belongs to: the greatest label not above it.
std::string IndexCell(const std::string& name, bool layoutB);
