#pragma once

#include <string>
#include <vector>

// Where the desktop keeps a user's files (the XDG base and user directories). Variables that are
// unset, empty or relative count as unset, and their defaults under $HOME are taken instead.

// $XDG_DATA_HOME, else ~/.local/share; empty when neither it nor $HOME is known.
std::string XdgDataHome();
// $XDG_DATA_DIRS split at ':', else /usr/local/share and /usr/share.
std::vector<std::string> XdgDataDirs();
// $XDG_CONFIG_HOME, else ~/.config; empty when neither it nor $HOME is known.
std::string XdgConfigHome();
// The pictures folder: $XDG_PICTURES_DIR, else its line in user-dirs.dirs, when it names an
// existing directory; else empty.
std::string XdgPicturesDir();
