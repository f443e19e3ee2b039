/*
 * Turns macros, texts and index entries into the atlas's files. Macros and texts are gathered by
 * member name in memory and then packed into one archive; index entries are sorted once and spread
 * over cell files by the start of their names. All output ends in WriteWhole, which gives the path
 * and the system's error when a file cannot be written.
 */
#include "atlas_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/zoo_format.h"
#include "atlas_data.h"
#include "platform/replace_file.h"
#include "zoo_writer.h"

namespace {

constexpr size_t kMacroMember = 2048;  // larger archive macros are refused

std::string Upper(const std::string& s) {
  std::string out = s;
  // The cast matters: toupper is undefined for negative values, which a char above 127 can be.
  for (char& c : out) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return out;
}

// clang-format off
const char* const kLayoutA[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
const char* const kLayoutB[] = {"A", "An", "B", "Bi", "C", "Ci", "D", "E", "F", "G", "H", "I", "J",
                                "K", "L", "M", "Mc", "N", "O", "P", "Q", "R", "S", "Se", "T", "Ti",
                                "U", "V", "W", "X", "Y", "Z"};
// clang-format on

std::string IndexLine(const IndexEntry& e) {
  return Word(e.name) + " " + Word(e.second) + " " + Word(e.group) + "\n";
}

bool WriteWhole(const std::string& path, const void* data, size_t size, std::string* error) {
  ReplacementFile out(path);
  if (out.get()) fwrite(data, 1, size, out.get());
  if (out.Commit()) return true;
  *error = path + ": cannot be written: " + strerror(errno);
  return false;
}

}  // namespace

// Splits lines over members that call one another: base g gives g.mac, g2.mac, g3.mac. Each part
// keeps room for its chain line, as the next line may not fit. An empty list still gives one empty
// member.
void AddMacro(Members* maps, const std::string& base, const std::vector<std::string>& lines) {
  int part = 1;
  std::string text;
  auto name = [&](int n) { return base + (n == 1 ? "" : std::to_string(n)) + ".mac"; };
  for (const std::string& line : lines) {
    std::string chain = "macro maps\\" + name(part + 1) + "\n";
    if (text.size() + line.size() + 1 + chain.size() > kMacroMember) {
      (*maps)[name(part)] = text + chain;
      ++part;
      text.clear();
    }
    text += line + "\n";
  }
  (*maps)[name(part)] = text;
}

// The date packs years since 1980 from bit 9, the month from bit 5 and the day below: 46 is 2026.
// The hour starts at bit 11.
bool WriteArchive(const std::string& path, const Members& members, std::string* error) {
  std::vector<PackedMember> packed;
  for (const auto& [name, text] : members) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // 1 January 2026, noon: a fixed date keeps the archives the same from build to build.
    packed.push_back(PackMember(name, bytes, false, (46 << 9) | (1 << 5) | 1, 12 << 11));
  }
  return WriteBytes(path, BuildArchive(packed), error);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteWhole(path, bytes.data(), bytes.size(), error);
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  return WriteWhole(path, text.data(), text.size(), error);
}

// Picks the last label in alphabetical order that does not come after the name, ignoring case. In
// layout B "Madison" gives M, but "Miami" gives Mc, as MC sorts before MI. A name that sorts
// before A stays in A.
std::string IndexCell(const std::string& name, bool layoutB) {
  std::string u = Upper(name);
  std::string best = "A";
  std::string bestKey;
  auto consider = [&](const char* label) {
    std::string t = Upper(label);
    if (bestKey <= t && t <= u) {
      best = label;
      bestKey = t;
    }
  };
  if (layoutB) {
    for (const char* l : kLayoutB) consider(l);
  } else {
    for (const char* l : kLayoutA) consider(l);
  }
  return best;
}

bool WriteIndexes(const std::string& dir, std::vector<IndexEntry> entries, std::string* error) {
  std::stable_sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) {
    std::string ua = Upper(a.name), ub = Upper(b.name);
    return ua != ub ? ua < ub : Upper(a.second) < Upper(b.second);
  });
  std::map<std::string, std::string> files;
  // Naming a key creates an empty text, so a cell without entries still gets its file.
  for (const char* l : kLayoutA) files[l];
  for (const char* l : kLayoutB) files[l];
  std::string all;
  for (const IndexEntry& e : entries) {
    std::string line = IndexLine(e);
    all += line;
    // "Miami" goes into both M and Mc, "Madison" into M once.
    std::string a = IndexCell(e.name, false), b = IndexCell(e.name, true);
    files[a] += line;
    // A layout B cell shared with layout A (A, B, C, M, S, T) keeps the whole letter, so that
    // one file serves both layouts.
    if (b != a) files[b] += line;
  }
  for (const auto& [cell, text] : files) {
    if (!WriteText(dir + "/" + cell + ".idx", text, error)) return false;
  }
  return WriteText(dir + "/_INDEX.idx", all, error);
}
