#include "platform/bios/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/dos/names.h"

namespace {

// The directory a floppy drive is mapped to; empty when the drive is not there.
std::string DriveDir(int drive) {
  if (drive != 0 && drive != 1) return {};
  std::string dir = DosDriveDir(static_cast<char>('A' + drive));
  struct stat st;
  if (dir.empty() || stat(dir.c_str(), &st) < 0 || !S_ISDIR(st.st_mode)) return {};
  return dir;
}

}  // namespace

uint8_t DiskReadSector(int drive, uint8_t* sector512) {
  if (DriveDir(drive).empty()) return kDiskNotReady;
  std::memset(sector512, 0, 512);
  return kDiskOk;
}

// Only answers whether a write would be possible: no sector is ever written.
uint8_t DiskWriteSector(int drive, const uint8_t*) {
  std::string dir = DriveDir(drive);
  if (dir.empty()) return kDiskNotReady;
  // Asked for the rights the program runs with, the ones its file creation will have.
  return faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) == 0 ? kDiskOk : kDiskWriteProtected;
}
