/*
 * Decides whether a file with a DOS name would land inside the folder of one of the given drives.
 * The name becomes a host path with its symbolic links resolved, and is compared with each drive's
 * folder resolved the same way, so both sides have one form.
 */
#include "platform/dos/drive_bounds.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <string>

#include "platform/dos/names.h"

namespace {

std::optional<std::string> RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string out = real;
  free(real);
  return out;
}

// The real folder of a drive; none when the drive has no files.
std::optional<std::string> DriveFolder(char letter) {
  std::string dir = DosDriveDir(letter);
  if (!dir.empty()) return RealPath(dir);
  if (std::toupper(static_cast<unsigned char>(letter)) == 'C') return RealPath(".");
  return std::nullopt;
}

bool Below(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  // The slash test keeps /data/cab from counting as below /data/c. The folder itself does not
  // count either.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

bool DosMadeWithinDrives(std::string_view dosName, std::string_view letters) {
  std::string host = DosToHostPath(dosName);
  std::optional<std::string> real;
  struct stat st;
  // lstat sees the link itself, so a dangling link takes this branch and is refused when RealPath
  // fails, instead of passing for a new file.
  if (lstat(host.c_str(), &st) == 0) {
    real = RealPath(host);
    if (!real) return false;
  } else {
    size_t slash = host.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : host.substr(0, slash);
    real = RealPath(folder);
    if (!real) return true;
    if (real->back() != '/') *real += '/';
    *real += slash == std::string::npos ? host : host.substr(slash + 1);
  }
  for (char letter : letters) {
    std::optional<std::string> folder = DriveFolder(letter);
    if (folder && Below(*real, *folder)) return true;
  }
  return false;
}
