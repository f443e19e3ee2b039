#pragma once

#include <cstdint>

// Handle-based files (like DOS's open, read, write, seek, close) on DOS names (see names.h).
// Files are binary. Failures return -1 and set dosErrno.
enum : int {
  kOpenRead = 0,
  kOpenWrite = 1,
  kOpenReadWrite = 2,
};
enum : int {
  kSeekSet = 0,
  kSeekCur = 1,
  kSeekEnd = 2,
};

int DosOpen(const char* name, int mode);
int DosCreate(const char* name);                 // truncates an existing file
int DosRead(int handle, void* buf, unsigned n);  // bytes read, 0 at the end
int DosWrite(int handle, const void* buf, unsigned n);
int32_t DosSeek(int handle, int32_t offset, int whence);
int DosClose(int handle);

// What tells one version of a file from another: data kept about the file stands while
// its stamp is the same, and is kept only when settled (see settled.h).
struct DosFileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool settled = false;
  bool SameFile(const DosFileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
           changedNs == o.changedNs;
  }
};
int DosStampOf(int handle, DosFileStamp* stamp);

struct DosFileInfo {
  bool exists = false;
  bool isDirectory = false;
  bool isRegular = false;  // neither a directory nor a device
  int32_t size = 0;
  DosFileStamp stamp;
};
// File status; returns 0 when the name exists, else -1 with dosErrno set.
int DosStat(const char* name, DosFileInfo* info);
int DosRemove(const char* name);

// Makes a write past the file size limit fail with kEFileTooLarge, as a full disk fails with
// kENoSpace, instead of the host's signal ending the program with its output half written.
// Whatever opens a file or port for writing calls it first.
void DosWritesFailPastFileLimit();
