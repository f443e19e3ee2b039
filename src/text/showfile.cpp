#include "text/showfile.h"

#include <cstdio>
#include <cstring>

#include "archive/extract_buffers.h"
#include "archive/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/stream.h"
#include "platform/kit/kit.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/failure_window.h"
#include "text/formattext.h"
#include "text/textsource.h"
#include "text/textwindow.h"
#include "ui/current.h"
#include "ui/menu.h"
#include "ui/prompt.h"

namespace {

constexpr const char* kOpenFailed = "TextFileShow(): open failed";
constexpr int kWordSize = 256;  // a command line's word holds at most 255 characters
// A found archive member, or a found archive and the member after it.
constexpr size_t kFoundPathSize = 400;

char foundPath[kFoundPathSize];

bool IsFile(const char* name) {
  DosFileInfo info;
  return DosStat(name, &info) == 0 && !info.isDirectory;
}

int16_t PutBytes(const uint8_t* bytes, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) {
    if (TextPut(bytes[i]) != 0) return -1;
  }
  return 0;
}

// Appends a loose file read in text mode until its end or until the buffer is full (-1).
int16_t PutStream(DosStream* file) {
  for (int c; (c = DosFgetc(file)) >= 0;) {
    if (TextPut(static_cast<int16_t>(c)) != 0) return -1;
  }
  return 0;
}

}  // namespace

int16_t ShowfileCommand(char** args) {
  // The word list is shared: the words are copied before anything else runs.
  const char* titleWord = args[1] ? args[2] : nullptr;
  char name[kWordSize];
  char title[kWordSize];
  snprintf(name, sizeof name, "%s", args[1] ? args[1] : "");
  snprintf(title, sizeof title, "%s", titleWord ? titleWord : "");
  if (!args[1]) {
    const char* typed = prompt("Filename: ", nullptr);
    if (!typed) return 0;
    snprintf(name, sizeof name, "%s", typed);
  }
  if (!titleWord) snprintf(title, sizeof title, "%s", name);

  const char* path = FindFile(name, APATH);
  if (!path) {
    TextPrintf("%s: %s\n", name, DosErrorText(dosErrno));
    return -1;
  }
  int16_t status;
  if (strchr(path, '(')) {
    status = PutBytes(workBufC, extractCountC);
    if (status == 0) status = PutBytes(workBufA, extractCountA);
  } else {
    DosStream* file = DosFopen(path, "r");
    if (!file) {
      TextPrintf("%s: %s\n", path, DosErrorText(dosErrno));
      return -1;
    }
    status = PutStream(file);
    DosFclose(file);
  }
  ShowTextWindow(title, nullptr);
  CursorStyle(kCursorBusy);
  return status;
}

const char* TextFilePath(const char* name) {
  const char* list = TPATH[0] ? TPATH : APATH;
  const char* paren = strchr(name, '(');
  if (!paren) {
    if (IsFile(name)) return name;
    const char* found = FindFile(name, list);
    return found ? found : name;
  }
  char archive[kWordSize];
  snprintf(archive, sizeof archive, "%.*s", static_cast<int>(paren - name), name);
  if (IsFile(archive)) return name;
  FoundAs as = FoundAs::Loose;
  const char* found = FindFile(archive, list, &as);
  // An archive inside another archive cannot be read from.
  if (!found || as != FoundAs::Loose) return name;
  snprintf(foundPath, sizeof foundPath, "%s%s", found, paren);
  return foundPath;
}

void TextFileShow(const char* path, const char* title) {
  // The path may live in a buffer that the next lookup overwrites.
  char shown[kWordSize];
  snprintf(shown, sizeof shown, "%s", title ? title : path);
  char opened[kFoundPathSize];
  snprintf(opened, sizeof opened, "%s", TextFilePath(path));

  if (TextSourceOpen(opened) != 0) {
    ShowFailureWindow(kOpenFailed);
    return;
  }
  LeaveCurHotspot();
  if (pullWindow) {
    ClosePullDown();
    ForgetCurrent();
  }
  TextReset();
  // The reset leaves the source open; opening again starts it afresh.
  if (TextSourceOpen(opened) != 0) {
    ShowFailureWindow(kOpenFailed);
    return;
  }
  FormatText(TextFormatLimit());
  TextSourceClose();
  HideCursor();
  ShowTextWindow(shown, nullptr);
  ShowCursor();
  if (!pullWindow) ForgetCurrent();
}
