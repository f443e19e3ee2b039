/*
 * Finds the user's data, config and pictures folders from the XDG environment variables, with
 * fallbacks under HOME. An empty string means there is no such folder. Only absolute paths count:
 * a relative value is treated like an unset one.
 */
#include "platform/xdg.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/host_file.h"

namespace {

std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : "";
}

// An unset HOME must give an empty result, or the caller would get a path such as "/.config" at
// the root.
std::string UnderHome(const char* rest) {
  std::string home = AbsoluteVariable("HOME");
  return home.empty() ? "" : home + rest;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of XDG_PICTURES_DIR="..." in user-dirs.dirs: a shell assignment whose value is an
// absolute path or one that starts with $HOME.
std::string PicturesFromUserDirs() {
  std::string configHome = XdgConfigHome();
  if (configHome.empty()) return "";
  HostFileFault fault;
  std::optional<std::string> text = ReadHostFile(configHome + "/user-dirs.dirs", 65536, &fault);
  if (!text) return "";
  std::istringstream in(*text);
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The length test makes sure the closing quote is not the opening one, which would make the
    // length below wrap around.
    if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    // For XDG_PICTURES_DIR="$HOME/Pics" the key takes 18 of 29 characters and the last quote one,
    // which leaves the 10 of $HOME/Pics. With HOME=/home/u that becomes /home/u/Pics.
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) {
      std::string home = AbsoluteVariable("HOME");
      if (home.empty()) return "";
      value = home + value.substr(5);
    }
    // The first line of the right form decides, even when its value is unusable.
    return value.starts_with("/") ? value : "";
  }
  return "";
}

}  // namespace

std::string XdgDataHome() {
  std::string dir = AbsoluteVariable("XDG_DATA_HOME");
  return dir.empty() ? UnderHome("/.local/share") : dir;
}

std::vector<std::string> XdgDataDirs() {
  std::vector<std::string> dirs;
  const char* value = std::getenv("XDG_DATA_DIRS");
  std::string_view list = value ? value : "";
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view dir = list.substr(0, colon);
    // Empty and relative entries are skipped: "/a::b:/c" gives /a and /c. The defaults come in
    // only when no entry is left.
    if (dir.starts_with("/")) dirs.emplace_back(dir);
    list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
  }
  if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
  return dirs;
}

std::string XdgConfigHome() {
  std::string dir = AbsoluteVariable("XDG_CONFIG_HOME");
  return dir.empty() ? UnderHome("/.config") : dir;
}

std::string XdgPicturesDir() {
  std::string dir = AbsoluteVariable("XDG_PICTURES_DIR");
  if (dir.empty()) dir = PicturesFromUserDirs();
  // A folder that is named but does not exist gives an empty string; it is not created here.
  return IsDirectory(dir) ? dir : "";
}
