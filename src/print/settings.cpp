#include "print/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/dos/drive_bounds.h"
#include "platform/dos/errors.h"
#include "platform/dos/stream.h"
#include "print/device_alerts.h"
#include "print/options_dialog.h"
#include "script/image_commands.h"
#include "state/paths.h"
#include "text/splitargs.h"
#include "text/textitems.h"

PrintChoice graphicsChoices[] = {
    {"Do Not Print Graphics", "NOGRAF", kNoGraf, 0},
    {"Print Graphics", "GRAF", kGraf, KIND_GRAPHICS},
    {nullptr, nullptr, 0, 0},
};

// The two fixed choices, one per text item, and the end entry.
PrintChoice textChoices[2 + kMaxTextItems + 1] = {
    {"Do Not Print Text", "NOTEXT", kNoText, 0},
    {"All Text Items", "ALLTEXT", kAllText, KIND_TEXT},
};

PrintChoice formatChoices[] = {
    {"IBM/EPSON dot matrix", "IBM", kFormatIbm, 0},
    {"HP LaserJet II", "HP300", kFormatHp300, 0},
    {"HP ThinkJet", "THINKJET", kFormatThinkJet, 0},
    {"\".TIF\" (no text)", "TIF", kFormatTif, KIND_TEXT},
    {"\".PCX\" (no text)", "PCX", kFormatPcx, KIND_TEXT},
    {"ASCII (no graphics)", "NONE", kFormatNone, KIND_GRAPHICS},
    {"To Word Processor (no graphics)", "WPROC", kFormatWproc, KIND_GRAPHICS},
    {nullptr, nullptr, 0, 0},
};

PrintChoice destinationChoices[] = {
    {"LPT1 - Parallel Printer Port 1", "LPT1", 11, 0},
    {"LPT2 - Parallel Printer Port 2", "LPT2", 12, 0},
    {"LPT3 - Parallel Printer Port 3", "LPT3", 13, 0},
    {"LPT4 - Parallel Printer Port 4", "LPT4", 14, 0},
    {"COM1 - Serial Communications Port 1", "COM1", 21, 0},
    {"COM2 - Serial Communications Port 2", "COM2", 22, 0},
    {"COM3 - Serial Communications Port 3", "COM3", 23, 0},
    {"COM4 - Serial Communications Port 4", "COM4", 24, 0},
    {"Disk", "DISK", kDestDisk, 0},
    {nullptr, nullptr, 0, 0},
};

char outputName[kOutputNameLength + 1] = "SCREEN.HPL";
char rememberedDrive[3];
char rememberedDir[kRememberedDirLength + 1];
char rememberedName[kNameLength + 1];
char rememberedExt[kExtLength + 1];
char* choicePool = nullptr;

PrintOption printOptions[] = {
    {"Graphics", "SELECT", graphicsChoices, kGraf, 0, SubOptionMenu},
    {"Text", "TEXT", textChoices, kNoText, 0, SubOptionMenu},
    {"Format", "FORMAT", formatChoices, kFormatHp300, 0, SubOptionMenu},
    {"Destination", "DEST", destinationChoices, kDestDisk, 0, OnDestinationClick},
    {"Filename", "PRTPATH", outputName, -kOutputNameLength, 0, OnFilenameClick},
    {nullptr, nullptr, nullptr, 0, 0, nullptr},
};

namespace {

constexpr int kSettingsLineSize = 255;  // 254 characters at a time
constexpr int kPoolEntrySize = kChoicePoolSize / kMaxTextItems;

const int16_t kInitialValues[] = {kGraf, kNoText, kFormatHp300, kDestDisk, -kOutputNameLength};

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

bool IsTextOption(const PrintOption* option) {
  return option->value < 0;
}

PrintOption* FindPrintOption(const char* key) {
  for (PrintOption* o = printOptions; o->label; ++o) {
    if (strncmp(o->key, key, kHotspotNameLength) == 0) return o;
  }
  return nullptr;
}

const PrintChoice* CurrentChoice(const PrintOption* option) {
  if (IsTextOption(option)) return nullptr;
  for (const PrintChoice* c = static_cast<const PrintChoice*>(option->data); c->label; ++c) {
    if (c->value == option->value) return c;
  }
  return nullptr;
}

int16_t ReadPrintSettings(const char* path) {
  DosStream* in = DosFopen(path, "rt");
  if (!in) return -1;
  char line[kSettingsLineSize];
  while (DosFgets(line, sizeof line, in)) {
    char** words = SplitArgs(line);
    // A key without a value word says nothing: the line is skipped.
    if (!words[0] || !words[1]) continue;
    PrintOption* option = FindPrintOption(words[0]);
    if (!option || strcmp(option->key, words[0]) != 0) continue;
    if (IsTextOption(option)) {
      CopyCut(static_cast<char*>(option->data), words[1], strlen(words[1]), -option->value);
      continue;
    }
    for (const PrintChoice* c = static_cast<const PrintChoice*>(option->data); c->label; ++c) {
      if (strcmp(c->key, words[1]) == 0) {
        option->value = c->value;
        break;
      }
    }
  }
  DosFclose(in);
  return 0;
}

int16_t WritePrintSettings(const char* path) {
  DosStream* out = DosFreplace(path, "wt");
  if (!out) return -1;
  for (const PrintOption* o = printOptions; o->label; ++o) {
    DosFputs(o->key, out);
    if (IsTextOption(o)) {
      DosFprintf(out, " %s", static_cast<const char*>(o->data));
    } else if (const PrintChoice* c = CurrentChoice(o)) {
      DosFprintf(out, " %s", c->key);
    }
    DosFputc('\n', out);
  }
  return DosFclose(out) == 0 ? 0 : -1;
}

int16_t BuildTextChoices() {
  int n = 0;
  for (; choicePool && n < textItemCount && n < kMaxTextItems; ++n) {
    const TextItem& item = textItems[n];
    char* label = choicePool + n * kPoolEntrySize;
    if (item.label[0]) {
      CopyCut(label, item.label, strnlen(item.label, kTextLabelLength), kTextLabelLength);
    } else {
      size_t len = 0;
      while (len < kTextLabelLength && len < kTextHeadingLength && item.heading[len] &&
             !isspace(static_cast<unsigned char>(item.heading[len]))) {
        ++len;
      }
      CopyCut(label, item.heading, len, kTextLabelLength);
    }
    char* key = label + strlen(label) + 1;
    snprintf(key, 3, "%d", n);
    textChoices[2 + n] = {label, key, static_cast<int16_t>(kTextItemBase + n), KIND_TEXT};
  }
  textChoices[2 + n] = {nullptr, nullptr, 0, 0};
  PrintOption* text = FindPrintOption("TEXT");
  if (!text) return -1;
  if (!CurrentChoice(text)) text->value = kNoText;
  return 0;
}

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

int16_t PrepareSettings() {
  outputName[0] = '\0';
  if (settingsPath[0]) {
    ReadPrintSettings(settingsPath);
    NameParts saved;
    SplitName(outputName, &saved);
    // The file is outside input: its drive and directory obey -R like typed ones.
    if (saved.drive[0] && !DriveAllowed(saved.drive[0])) saved.drive[0] = '\0';
    if (Restricted() && ClimbsOut(saved.dir)) saved.dir[0] = '\0';
    strcpy(rememberedDrive, saved.drive);
    strcpy(rememberedDir, saved.dir);
    outputName[0] = '\0';
  }
  rememberedName[0] = '\0';
  rememberedExt[0] = '\0';
  return BuildTextChoices();
}

void ResetPrintSettings() {
  for (size_t i = 0; i < std::size(kInitialValues); ++i) {
    printOptions[i].value = kInitialValues[i];
    printOptions[i].valueWidth = 0;
  }
  snprintf(outputName, sizeof outputName, "SCREEN.HPL");
  rememberedDrive[0] = rememberedDir[0] = rememberedName[0] = rememberedExt[0] = '\0';
  textChoices[2] = {nullptr, nullptr, 0, 0};
  DosFree(choicePool);
  choicePool = nullptr;
}
