#include "platform/dos/names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <vector>

namespace {

std::string driveDirs[26];

// Below a character device nothing can exist, so every name on an unmapped drive fails to
// open, and no file can be created there.
constexpr std::string_view kNoDrive = "/dev/null/";

int DriveIndex(char letter) {
  unsigned char c = static_cast<unsigned char>(letter);
  if (!std::isalpha(c)) return -1;
  return std::toupper(c) - 'A';
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    if (i > start) parts.push_back(path.substr(start, i - start));
  }
  return parts;
}

// base "" is the current directory.
std::string Join(const std::string& base, std::string_view name) {
  if (base.empty()) return std::string(name);
  std::string path = base;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name but for case; the first in byte order when there
// are several, so the choice does not depend on the directory's order.
std::string FindCaseBlind(const std::string& dir, std::string_view name) {
  std::string wanted(name);
  std::string found;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, wanted.c_str()) == 0 && (found.empty() || found > e->d_name)) {
      found = e->d_name;
    }
  }
  closedir(d);
  return found;
}

std::string Resolve(const std::string& base, const std::vector<std::string_view>& parts) {
  std::string exact = base;
  for (std::string_view part : parts) exact = Join(exact, part);
  if (parts.empty() || Exists(exact)) return exact;

  std::string path = base;
  size_t i = 0;
  for (; i < parts.size(); ++i) {
    std::string candidate = Join(path, parts[i]);
    if (parts[i] == "." || parts[i] == ".." || Exists(candidate)) {
      path = candidate;
      continue;
    }
    std::string match = FindCaseBlind(path, parts[i]);
    if (match.empty()) break;
    path = Join(path, match);
  }
  // Nothing below a missing component can exist: the rest is kept as given, which is what a
  // file about to be created needs.
  for (; i < parts.size(); ++i) path = Join(path, parts[i]);
  return path;
}

}  // namespace

std::string DosToHostPath(std::string_view dosName) {
  std::string base;
  std::string_view rest = dosName;
  int drive = rest.size() >= 2 && rest[1] == ':' ? DriveIndex(rest[0]) : -1;
  if (drive >= 0) {
    rest.remove_prefix(2);
    // "X:\dir" and "X:dir" both start at the drive's directory: a drive has no current
    // directory of its own here.
    if (!driveDirs[drive].empty()) {
      base = driveDirs[drive];
    } else if (drive != 'C' - 'A') {
      std::string path(kNoDrive);
      path += static_cast<char>('A' + drive);
      path += ':';
      for (std::string_view part : SplitComponents(rest)) path = Join(path, part);
      return path;
    }
  } else if (!rest.empty() && IsSeparator(rest[0])) {
    base = "/";
  }
  std::vector<std::string_view> parts = SplitComponents(rest);
  // "C:" alone is the current directory; an empty name stays empty and opens nothing.
  if (drive >= 0 && base.empty() && parts.empty()) return ".";
  return Resolve(base, parts);
}

void DosMapDrive(char letter, std::string dir) {
  int drive = DriveIndex(letter);
  if (drive >= 0) driveDirs[drive] = std::move(dir);
}

bool DosDriveMapped(char letter) {
  int drive = DriveIndex(letter);
  return drive >= 0 && !driveDirs[drive].empty();
}

std::string DosDriveDir(char letter) {
  int drive = DriveIndex(letter);
  return drive >= 0 ? driveDirs[drive] : std::string();
}

void DosResetDrives() {
  for (std::string& dir : driveDirs) dir.clear();
}
