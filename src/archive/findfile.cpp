#include "archive/findfile.h"

#include <cstring>

#include "archive/zoo.h"
#include "platform/dos/file.h"

namespace {

constexpr size_t kLooseMax = 161;                // characters of a loose file's path
constexpr size_t kMemberMax = kFoundPathLength;  // characters of an "archive(member)" path
constexpr size_t kDirMax = 64;                   // a directory with its '\', and that plus the name
constexpr const char* kArchiveExt = ".zoo";

char loosePath[kLooseMax + 1];
char memberPath[kMemberMax + 1];
DosFileInfo lastInfo;  // of the last path tried

bool IsFile(const char* path) {
  return DosStat(path, &lastInfo) == 0 && !lastInfo.isDirectory;
}

// Tries one directory (with its '\'). Returns 1 when found (the result is in the buffer
// *result points at), 0 to go on with the next directory, -1 to stop the search.
int TryDirectory(const char* dir, size_t dirLen, const char* name, const char** result) {
  size_t nameLen = std::strlen(name);
  if (dirLen + nameLen <= kDirMax) {
    std::memcpy(loosePath, dir, dirLen);
    std::memcpy(loosePath + dirLen, name, nameLen + 1);
    if (IsFile(loosePath)) {
      *result = loosePath;
      return 1;
    }
  }

  // The archive is named after the first path element, and the rest names the member: a stored
  // 8.3 name, so a member name that still has a directory part matches nothing.
  const char* slash = std::strpbrk(name, "\\/");
  size_t stemLen = slash ? static_cast<size_t>(slash - name) : nameLen;
  const char* member = slash ? slash + 1 : name;
  size_t memberLen = std::strlen(member);
  size_t archiveLen = dirLen + stemLen + std::strlen(kArchiveExt);
  // A result that would not fit is not tried at all.
  if (archiveLen + 1 + memberLen + 1 > kMemberMax) return 0;
  char* p = memberPath;
  std::memcpy(p, dir, dirLen);
  std::memcpy(p + dirLen, name, stemLen);
  std::strcpy(p + dirLen + stemLen, kArchiveExt);
  if (!IsFile(memberPath)) return 0;

  int16_t status = ZooExtract(memberPath, member, &lastInfo.stamp);
  if (status < 0) return 0;
  if (status > 0) return -1;
  p += archiveLen;
  *p++ = '(';
  std::memcpy(p, member, memberLen);
  p += memberLen;
  *p++ = ')';
  *p = '\0';
  *result = memberPath;
  return 1;
}

const char* Search(const char* name, const char* searchPath) {
  if (name[0] == '.' || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) {
    std::strncpy(loosePath, name, kLooseMax);
    loosePath[kLooseMax] = '\0';
    return IsFile(loosePath) ? loosePath : nullptr;
  }
  if (!searchPath || !*searchPath) return nullptr;

  char dir[kDirMax + 1];
  const char* element = searchPath;
  while (*element) {
    const char* end = std::strchr(element, ';');
    size_t len = end ? static_cast<size_t>(end - element) : std::strlen(element);
    bool addSlash = len > 0 && element[len - 1] != '\\';
    if (len + (addSlash ? 1 : 0) <= kDirMax) {
      std::memcpy(dir, element, len);
      if (addSlash) dir[len++] = '\\';
      dir[len] = '\0';
      const char* result = nullptr;
      int step = TryDirectory(dir, len, name, &result);
      if (step > 0) return result;
      if (step < 0) return nullptr;
    }
    if (!end) break;
    element = end + 1;
  }
  return nullptr;
}

}  // namespace

const char* FindFile(const char* name, const char* searchPath, FoundAs* found, DosFileInfo* info) {
  const char* result = Search(name, searchPath);
  if (found) *found = result == memberPath ? FoundAs::Member : FoundAs::Loose;
  if (info && result) *info = lastInfo;
  return result;
}
