/*
 * Decides whether an atlas found through the XDG data directories should be started, and turns its
 * start file into program arguments. WantsInstalledAtlas looks at the command line and the
 * environment. FindInstalledAtlas tries the directories in order and hands each start file to
 * ReadAtlasStart, whose result InstalledAtlasArgs turns into switches and a macro. A failure
 * travels as text in *error, becomes a warning, and the search goes on.
 */
#include "platform/installed_atlas.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/device_switch.h"
#include "platform/host_file.h"
#include "platform/xdg.h"

namespace {

// ReadAtlasStart pairs these by index with its own array of lists, so the two must keep the same
// order.
constexpr const char* kPathVariables[] = {"APATH", "MPATH", "SPATH", "TPATH"};

constexpr size_t kMaxFile = 4096;

// File resolution skips a search directory of more than 64 characters with its '\\'.
constexpr size_t kSearchDirMax = 63;

// Each entry of a ';'-list made absolute against base ("." is base itself); empty entries go.
// False when an entry would be too long to be searched.
bool Rebased(std::string_view list, const std::string& base, std::string* out) {
  out->clear();
  while (!list.empty()) {
    size_t semi = list.find(';');
    std::string_view entry = list.substr(0, semi);
    // Without a ';' the rest becomes empty and ends the loop. With base "/d", the list ".;;maps"
    // gives "/d;/d/maps".
    list = semi == std::string_view::npos ? "" : list.substr(semi + 1);
    if (entry.empty()) continue;
    std::string dir = entry == "."             ? base
                      : entry.starts_with("/") ? std::string(entry)
                                               : base + "/" + std::string(entry);
    // Measured after joining, so the length of base counts against a relative entry.
    if (dir.size() > kSearchDirMax) return false;
    if (!out->empty()) *out += ';';
    *out += dir;
  }
  return true;
}

std::string FolderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  // A bare name gives ".", "/x" gives "/", and "/a/x" gives "/a"; the result is never empty for an
  // absolute path.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

bool WantsInstalledAtlas(const std::vector<std::string>& args) {
  for (const char* name : kPathVariables) {
    // A variable set to an empty value counts too, since getenv then returns a non-null pointer.
    if (std::getenv(name)) return false;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.empty()) return false;  // an empty start-up macro is still one
    if (IsDeviceSwitchArg(arg.c_str())) continue;
    if (arg[0] != '-') return false;
    // strchr also matches the terminating zero, so the size test keeps a lone "-" from being taken
    // for a path switch.
    if (arg.size() > 1 && std::strchr("AMST", arg[1])) return false;
  }
  return true;
}

std::optional<InstalledAtlas> ReadAtlasStart(const std::string& file, std::string* error) {
  HostFileFault fault;
  std::optional<std::string> text = ReadHostFile(file, kMaxFile, &fault);
  if (!text) {
    *error = file + ": " + fault.why;
    return std::nullopt;
  }
  std::istringstream in(*text);
  InstalledAtlas atlas;
  atlas.file = file;
  std::string base = FolderOf(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    // Without '=' the whole line becomes the key and the value is empty; such a line is rejected
    // below even when the key is known.
    std::string key = line.substr(0, eq);
    std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
    std::string* lists[] = {&atlas.apath, &atlas.mpath, &atlas.spath, &atlas.tpath};
    bool known = false;
    for (int k = 0; k < 4; ++k) {
      if (key != kPathVariables[k]) continue;
      // Rebased clears its output first, so a repeated key replaces the earlier list instead of
      // adding to it.
      if (!Rebased(value, base, lists[k])) {
        *error = file + ":" + std::to_string(number) + ": a search directory longer than " +
                 std::to_string(kSearchDirMax) + " characters";
        return std::nullopt;
      }
      known = true;
    }
    if (key == "macro") {
      // It goes to the program as an argument: one that reads as a switch would not be a macro.
      if (value.empty() || value[0] == '-' || IsDeviceSwitchArg(value.c_str())) {
        *error = file + ":" + std::to_string(number) + ": bad start-up macro '" + value + "'";
        return std::nullopt;
      }
      atlas.macro = value;
      known = true;
    }
    if (eq == std::string::npos || !known) {
      *error = file + ":" + std::to_string(number) + ": not a setting: " + line;
      return std::nullopt;
    }
  }
  if (atlas.macro.empty()) {
    *error = file + ": no start-up macro";
    return std::nullopt;
  }
  // Reached when APATH is missing or holds only empty entries.
  if (atlas.apath.empty()) atlas.apath = base;
  return atlas;
}

std::optional<InstalledAtlas> FindInstalledAtlas(std::vector<std::string>* warnings) {
  std::vector<std::string> dirs = XdgDataDirs();
  std::string home = XdgDataHome();
  // An empty home is left out, because it would make the path start at the root directory.
  if (!home.empty()) dirs.insert(dirs.begin(), home);
  for (const std::string& dir : dirs) {
    std::string file = dir + "/atlas16/atlas.start";
    // A directory without the file is passed over silently; a file that exists but cannot be read
    // still earns a warning.
    if (access(file.c_str(), F_OK) != 0) continue;
    std::string error;
    if (auto atlas = ReadAtlasStart(file, &error)) return atlas;
    warnings->push_back("atlas16: installed atlas skipped: " + error);
  }
  return std::nullopt;
}

// The macro comes after the switches, and lists left empty produce no switch. apath is not tested,
// as ReadAtlasStart fills it in.
std::vector<std::string> InstalledAtlasArgs(const InstalledAtlas& atlas) {
  std::vector<std::string> args{"-A" + atlas.apath};
  if (!atlas.mpath.empty()) args.push_back("-M" + atlas.mpath);
  if (!atlas.spath.empty()) args.push_back("-S" + atlas.spath);
  if (!atlas.tpath.empty()) args.push_back("-T" + atlas.tpath);
  args.push_back(atlas.macro);
  return args;
}
