#pragma once

#include <optional>
#include <string>
#include <vector>

// The atlas a package installs, found through the XDG data directories: the first of
// $XDG_DATA_HOME and $XDG_DATA_DIRS that holds atlas16/atlas.start. That file says how to start
// it, one key=value a line ('#' starts a comment line):
//   APATH=.            search path lists, ';'-separated, relative to the file's folder
//   MPATH= SPATH= TPATH=
//   macro=START.MAC    the start-up macro, found along them
struct InstalledAtlas {
  std::string file;  // the atlas.start read
  std::string apath, mpath, spath, tpath;
  std::string macro;
};

// True when the program arguments (args[0] the program name) name no start-up macro and set no
// search path, and no path variable is in the environment: only then is the installed atlas
// started.
bool WantsInstalledAtlas(const std::vector<std::string>& args);

// Reads one atlas.start; nullopt with the reason in *error when it cannot be read or is malformed.
std::optional<InstalledAtlas> ReadAtlasStart(const std::string& file, std::string* error);

// The first installed atlas. One that is there but cannot be used is skipped with a line in
// *warnings.
std::optional<InstalledAtlas> FindInstalledAtlas(std::vector<std::string>* warnings);

// The program switches and the macro argument that start it.
std::vector<std::string> InstalledAtlasArgs(const InstalledAtlas& atlas);
