#include "print/output_name.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/dos/drive_bounds.h"
#include "print/device_alerts.h"
#include "print/options_dialog.h"
#include "print/settings.h"
#include "script/image_commands.h"
#include "state/paths.h"

char outputName[kOutputNameLength + 1] = "SCREEN.HPL";
char rememberedDrive[3];
char rememberedDir[kRememberedDirLength + 1];
char rememberedName[kNameLength + 1];
char rememberedExt[kExtLength + 1];

namespace {

// A DOS file name in its four parts, each cut to its size.
struct NameParts {
  char drive[3];
  char dir[kRememberedDirLength + 1];
  char name[kNameLength + 1];
  char ext[kExtLength + 1];
};

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

void CopyCut(char* dst, const char* src, size_t n, size_t limit) {
  if (n > limit) n = limit;
  memcpy(dst, src, n);
  dst[n] = '\0';
}

void SplitName(const char* s, NameParts* p) {
  *p = NameParts{};
  if (s[0] && s[1] == ':') {
    CopyCut(p->drive, s, 2, 2);
    s += 2;
  }
  const char* last = s;
  for (const char* c = s; *c; ++c) {
    if (IsSeparator(*c)) last = c + 1;
  }
  CopyCut(p->dir, s, last - s, kRememberedDirLength);
  const char* dot = strrchr(last, '.');
  size_t nameLen = dot ? static_cast<size_t>(dot - last) : strlen(last);
  CopyCut(p->name, last, nameLen, kNameLength);
  if (dot) CopyCut(p->ext, dot, strlen(dot), kExtLength);
}

bool Restricted() {
  return allowedDriveCount >= 0;
}

// The drive used when none is typed or remembered.
char DefaultDrive() {
  return allowedDriveCount > 0 ? allowedDrives[0] : 'C';
}

bool DriveAllowed(char letter) {
  if (!Restricted()) return true;
  char upper = static_cast<char>(toupper(static_cast<unsigned char>(letter)));
  for (int i = 0; i < allowedDriveCount; ++i) {
    if (allowedDrives[i] == upper) return true;
  }
  return false;
}

// A ".." step could climb out of the drive's directory, which -R must not allow.
// "." and ".." name folders, not files: such a name and extension are no name.
void DropFolderName(NameParts* p) {
  if (strspn(p->name, ".") == strlen(p->name) && strspn(p->ext, ".") == strlen(p->ext)) {
    p->name[0] = '\0';
    p->ext[0] = '\0';
  }
}

bool ClimbsOut(const char* dir) {
  const char* start = dir;
  for (const char* c = dir;; ++c) {
    if (!*c || IsSeparator(*c)) {
      if (c - start == 2 && start[0] == '.' && start[1] == '.') return true;
      if (!*c) return false;
      start = c + 1;
    }
  }
}

const char* ExtensionOfFormat(int16_t format) {
  switch (format) {
    case kFormatIbm:
      return ".IBM";
    case kFormatHp300:
      return ".HPL";
    case kFormatThinkJet:
      return ".TJ";
    case kFormatTif:
      return ".TIF";
    case kFormatPcx:
      return ".PCX";
    case kFormatWproc:
      return ".TXT";
    default:
      return ".OUT";
  }
}

// The name part of the last image, upper-cased.
void ImageNamePart(char* out) {
  NameParts image;
  SplitName(lastImageName, &image);
  for (char* c = image.name; *c; ++c)
    *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  strcpy(out, image.name);
}

// Takes the typed parts, remembering them; a drive outside -R's list is refused.
void TakeTyped(const char* typed, NameParts* parts) {
  NameParts t;
  SplitName(typed, &t);
  if (t.drive[0]) {
    if (DriveAllowed(t.drive[0])) {
      strcpy(rememberedDrive, t.drive);
      strcpy(parts->drive, t.drive);
    } else {
      char message[32];
      snprintf(message, sizeof message, "Disk '%c:' is not allowed.", t.drive[0]);
      printAlerts.ok(message);
    }
  }
  if (t.dir[0]) {
    if (Restricted() && ClimbsOut(t.dir)) {
      char message[kRememberedDirLength + 32];
      snprintf(message, sizeof message, "Directory '%s' is not allowed.", t.dir);
      printAlerts.ok(message);
    } else {
      strcpy(rememberedDir, t.dir);
      strcpy(parts->dir, t.dir);
    }
  }
  DropFolderName(&t);
  if (t.name[0]) {
    strcpy(rememberedName, t.name);
    strcpy(parts->name, t.name);
  }
  if (t.ext[0]) {
    strcpy(rememberedExt, t.ext);
    strcpy(parts->ext, t.ext);
  }
}

}  // namespace

int16_t ComposeOutputName(const char* typed) {
  NameParts parts{};
  if (typed) TakeTyped(typed, &parts);

  NameParts current;
  SplitName(outputName, &current);
  if (!parts.drive[0]) strcpy(parts.drive, current.drive);
  if (!parts.dir[0]) strcpy(parts.dir, current.dir);
  if (!parts.name[0]) strcpy(parts.name, current.name);
  // Recomposing picks the extension again, so that a new format shows in the name.
  if (!parts.ext[0] && typed) strcpy(parts.ext, current.ext);

  if (!parts.drive[0]) {
    if (rememberedDrive[0]) {
      strcpy(parts.drive, rememberedDrive);
    } else {
      parts.drive[0] = DefaultDrive();
      parts.drive[1] = ':';
      parts.drive[2] = '\0';
    }
  }
  if (!parts.dir[0]) strcpy(parts.dir, rememberedDir[0] ? rememberedDir : "\\");
  parts.dir[kComposedDirLength] = '\0';
  // Cutting can leave a ".." at the end of a directory that had none.
  if (Restricted() && ClimbsOut(parts.dir)) strcpy(parts.dir, "\\");
  DropFolderName(&parts);
  if (!parts.name[0]) {
    if (rememberedName[0]) {
      strcpy(parts.name, rememberedName);
    } else {
      ImageNamePart(parts.name);
      if (!parts.name[0]) strcpy(parts.name, "NONAME");
    }
  }
  if (!parts.ext[0]) {
    if (rememberedExt[0]) {
      strcpy(parts.ext, rememberedExt);
    } else {
      const PrintOption* format = FindPrintOption("FORMAT");
      strcpy(parts.ext, ExtensionOfFormat(format ? format->value : 0));
    }
  }

  size_t dirLen = strlen(parts.dir);
  const char* slash = dirLen && IsSeparator(parts.dir[dirLen - 1]) ? "" : "\\";
  // An 18-character directory without a closing backslash, an 8-character name and a
  // 4-character extension come to 33 characters: the end is cut to fit.
  char merged[sizeof parts + 2];
  int n = snprintf(merged, sizeof merged, "%c:%s%s%s%s", parts.drive[0], parts.dir, slash,
                   parts.name, parts.ext);
  CopyCut(outputName, merged, static_cast<size_t>(n), kOutputNameLength);

  if (!FindPrintOption("PRTPATH")) return -1;
  RedrawOutputName();
  return 0;
}

bool OutputNameAllowed(const char* name) {
  if (!Restricted()) return true;
  NameParts parts;
  SplitName(name, &parts);
  char letter = static_cast<char>(toupper(static_cast<unsigned char>(parts.drive[0])));
  if (!letter || (letter != DefaultDrive() && !DriveAllowed(letter))) return false;
  if (ClimbsOut(parts.dir)) return false;
  // A symbolic link on the way must not lead out of the allowed drives' folders either.
  std::string_view drives(allowedDrives, static_cast<size_t>(allowedDriveCount));
  if (drives.empty()) drives = "C";
  return DosMadeWithinDrives(name, drives);
}

void RememberSavedFolder() {
  NameParts saved;
  SplitName(outputName, &saved);
  // The file is outside input: its drive and directory obey -R like typed ones.
  if (saved.drive[0] && !DriveAllowed(saved.drive[0])) saved.drive[0] = '\0';
  if (Restricted() && ClimbsOut(saved.dir)) saved.dir[0] = '\0';
  strcpy(rememberedDrive, saved.drive);
  strcpy(rememberedDir, saved.dir);
  outputName[0] = '\0';
}

void ForgetTypedName() {
  rememberedName[0] = '\0';
  rememberedExt[0] = '\0';
}

void ResetOutputName() {
  snprintf(outputName, sizeof outputName, "SCREEN.HPL");
  rememberedDrive[0] = rememberedDir[0] = rememberedName[0] = rememberedExt[0] = '\0';
}
