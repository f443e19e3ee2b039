#include "platform/dos/names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "platform/dos/settled.h"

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

// path joined with parts [from, to).
std::string JoinAll(std::string path, const std::vector<std::string_view>& parts, size_t from,
                    size_t to) {
  size_t length = path.size();
  for (size_t i = from; i < to; ++i) length += 1 + parts[i].size();
  path.reserve(length);
  for (size_t i = from; i < to; ++i) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += parts[i];
  }
  return path;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A directory's entries, kept while the directory is unchanged and settled (settled.h).
struct Listing {
  dev_t dev;
  ino_t ino;
  timespec mtime;
  timespec ctime;
  std::vector<std::string> names;  // in byte order
};
std::map<std::string, Listing> listings;
constexpr size_t kMaxListings = 64;

bool Same(const Listing& l, const struct stat& st) {
  return l.dev == st.st_dev && l.ino == st.st_ino && HostNs(l.mtime) == HostNs(st.st_mtim) &&
         HostNs(l.ctime) == HostNs(st.st_ctim);
}

std::vector<std::string> ReadNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// The name itself when it is there; else the first entry in byte order that equals it but
// for case, so the choice does not depend on the directory's order.
std::string Pick(const std::vector<std::string>& names, std::string_view name) {
  if (std::binary_search(names.begin(), names.end(), name)) return std::string(name);
  std::string wanted(name);
  for (const std::string& entry : names) {
    if (strcasecmp(entry.c_str(), wanted.c_str()) == 0) return entry;
  }
  return {};
}

// The entry of dir (whose status is st) for name, matched case-blind; empty when none.
std::string FindCaseBlind(const std::string& dir, const struct stat& st, std::string_view name) {
  auto it = listings.find(dir);
  if (it != listings.end() && Same(it->second, st)) return Pick(it->second.names, name);
  Listing listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, ReadNames(dir)};
  std::string found = Pick(listing.names, name);
  if (SettledNow(st.st_mtim, st.st_ctim)) {
    if (listings.size() >= kMaxListings) listings.clear();
    listings.insert_or_assign(dir, std::move(listing));
  } else if (it != listings.end()) {
    listings.erase(it);
  }
  return found;
}

bool DirStat(const std::string& dir, struct stat* st) {
  return stat(dir.empty() ? "." : dir.c_str(), st) == 0 && S_ISDIR(st->st_mode);
}

// Whether a kept listing of a directory on the way, unchanged, has no entry for the next
// component in any case: then nothing of that name exists in any case, at one status query.
bool MissingByListing(const std::string& base, const std::vector<std::string_view>& parts) {
  for (std::string_view part : parts) {
    if (part == "." || part == "..") return false;
  }
  for (size_t i = parts.size(); i-- > 0;) {
    std::string dir = JoinAll(base, parts, 0, i);
    auto it = listings.find(dir);
    if (it == listings.end()) continue;
    if (!Pick(it->second.names, parts[i]).empty()) return false;
    struct stat st;
    return DirStat(dir, &st) && Same(it->second, st);
  }
  return false;
}

// The host path of base/parts; missing when the exact path is already known not to exist.
std::string Resolve(const std::string& base, const std::vector<std::string_view>& parts,
                    bool missing) {
  std::string exact = JoinAll(base, parts, 0, parts.size());
  if (parts.empty() || (!missing && Exists(exact))) return exact;
  if (missing && MissingByListing(base, parts)) return exact;

  // From the deepest directory that exists as written, components are matched case-blind.
  // A name that is simply not there costs a status query per level and no directory read.
  size_t i = parts.size() - 1;
  std::string path = JoinAll(base, parts, 0, i);
  struct stat st;
  while (!DirStat(path, &st)) {
    if (i == 0) return exact;
    path = JoinAll(base, parts, 0, --i);
  }
  for (; i < parts.size(); ++i) {
    if (parts[i] == "." || parts[i] == "..") {
      path = Join(path, parts[i]);
    } else {
      std::string match = FindCaseBlind(path, st, parts[i]);
      if (match.empty()) break;
      path = Join(path, match);
    }
    if (i + 1 < parts.size() && !DirStat(path, &st)) {
      ++i;
      break;
    }
  }
  // Nothing below a missing component can exist: the rest is kept as given, which is what a
  // file about to be created needs.
  return JoinAll(path, parts, i, parts.size());
}

// The host directory a name starts from and its components; or the whole host path when the
// name is on a drive that has no files.
std::optional<std::string> Split(std::string_view dosName, std::string* base,
                                 std::vector<std::string_view>* parts) {
  std::string_view rest = dosName;
  int drive = rest.size() >= 2 && rest[1] == ':' ? DriveIndex(rest[0]) : -1;
  if (drive >= 0) {
    rest.remove_prefix(2);
    // "X:\dir" and "X:dir" both start at the drive's directory: a drive has no current
    // directory of its own here.
    if (!driveDirs[drive].empty()) {
      *base = driveDirs[drive];
    } else if (drive != 'C' - 'A') {
      const char letter[] = {static_cast<char>('A' + drive), ':', '\0'};
      std::vector<std::string_view> restParts = SplitComponents(rest);
      return JoinAll(std::string(kNoDrive) + letter, restParts, 0, restParts.size());
    }
  } else if (!rest.empty() && IsSeparator(rest[0])) {
    base->assign(1, '/');
  }
  *parts = SplitComponents(rest);
  // "C:" alone is the current directory; an empty name stays empty and opens nothing.
  if (drive >= 0 && base->empty() && parts->empty()) return ".";
  return std::nullopt;
}

std::string HostPath(std::string_view dosName, bool missing) {
  std::string base;
  std::vector<std::string_view> parts;
  if (auto fixed = Split(dosName, &base, &parts)) return *fixed;
  return Resolve(base, parts, missing);
}

}  // namespace

std::string DosToHostPath(std::string_view dosName) {
  return HostPath(dosName, false);
}

std::string DosCaseBlindHostPath(std::string_view dosName) {
  return HostPath(dosName, true);
}

std::optional<std::string> DosExactHostPath(std::string_view dosName) {
  std::string base;
  std::vector<std::string_view> parts;
  if (auto fixed = Split(dosName, &base, &parts)) return *fixed;
  if (MissingByListing(base, parts)) return std::nullopt;
  return JoinAll(base, parts, 0, parts.size());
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
  listings.clear();
}
