#include "script/macro.h"

#include <cstdio>
#include <cstring>

#include "archive/extract_buffers.h"
#include "archive/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/stream.h"
#include "script/command.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "state/workbufs.h"

namespace {

int macroDepth = 0;

// Runs lines from next() through DoCommand until one fails or the input ends; a failure is
// reported with the line's number among the lines run.
template <typename NextLine>
int16_t RunLines(const char* name, NextLine next) {
  char line[kMacroLineSize];
  int16_t status = 0;
  int lineNumber = 0;
  ++macroDepth;
  while (status == 0 && next(line)) {
    ++lineNumber;
    status = DoCommand(line);
  }
  --macroDepth;
  if (status != 0) {
    TextPrintf("%s: line %d: terminated with status=%d\n", name, lineNumber, status);
  }
  return status;
}

bool Printable(uint8_t b) {
  return static_cast<uint8_t>(b - 32) < 95;
}

// Copies n bytes to line in blocks of 16, which the compiler moves and checks together; false
// when one of them is not printable.
bool CopyPrintable(char* __restrict line, const uint8_t* __restrict bytes, size_t n) {
  unsigned others = 0;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    for (int k = 0; k < 16; ++k) {
      others |= static_cast<uint8_t>(bytes[i + k] - 32) >= 95;
      line[i + k] = static_cast<char>(bytes[i + k]);
    }
  }
  for (; i < n; ++i) {
    others |= !Printable(bytes[i]);
    line[i] = static_cast<char>(bytes[i]);
  }
  return others == 0;
}

// Builds the next line of a member; false at its end or at an empty line.
bool NextMemberLine(const uint8_t* bytes, size_t count, size_t* pos, char* line) {
  if (*pos >= count) return false;
  const uint8_t* start = bytes + *pos;
  const void* newline = memchr(start, '\n', count - *pos);
  size_t length = newline ? static_cast<const uint8_t*>(newline) - start : count - *pos;
  // A line that cannot fill the buffer is copied whole when all but a final CR is printable;
  // any other goes byte by byte below.
  if (length < static_cast<size_t>(kMacroLineSize)) {
    size_t n = length > 0 && start[length - 1] == '\r' ? length - 1 : length;
    if (CopyPrintable(line, start, n)) {
      line[n] = '\0';
      *pos += length + (newline ? 1 : 0);
      return n > 0;
    }
  }
  int n = 0;
  while (*pos < count) {
    uint8_t b = bytes[(*pos)++];
    if (b == '\n') break;
    if (!Printable(b)) continue;
    // A full line ends at the next printable byte, which is lost; the rest of the physical
    // line becomes the next line.
    if (n == kMacroLineSize - 1) break;
    line[n++] = static_cast<char>(b);
  }
  line[n] = '\0';
  return n > 0;
}

}  // namespace

int16_t RunMacroMember(const char* name, const uint8_t* bytes, size_t count) {
  if (count > kMacroMemberSize) {
    TextPrintf("%s: too big to be in zoo\n", name);
    return -1;
  }
  // The extraction buffer is also the message buffer: the bytes are copied at once.
  uint8_t member[kMacroMemberSize];
  memcpy(member, bytes, count);
  size_t pos = 0;
  return RunLines(name, [&](char* line) { return NextMemberLine(member, count, &pos, line); });
}

int16_t DoMacro(char** args) {
  const char* word = args[1];
  if (!word || !word[0]) return -1;
  char name[kMacroNameSize];
  snprintf(name, sizeof name, "%s", word);
  if (macroDepth >= kMaxMacroDepth) {
    TextPrintf("%s: macros nested more than %d deep\n", name, kMaxMacroDepth);
    return -1;
  }

  FoundAs found;
  const char* path = FindFile(name, MPATH[0] ? MPATH : APATH, &found);
  if (!path) return -1;
  snprintf(name, sizeof name, "%s", path);
  // A member that fits is all in the primary extraction buffer.
  if (found == FoundAs::Member) {
    return RunMacroMember(name, workBufC, extractCountC + extractCountA);
  }

  // The whole path is opened; messages show its first 63 characters.
  DosStream* file = DosFopen(path, "r");
  if (!file) {
    TextPrintf("%s: %s\n", name, DosErrorText(dosErrno));
    return -1;
  }
  int16_t status =
      RunLines(name, [&](char* line) { return DosFgets(line, kMacroLineSize, file) != nullptr; });
  DosFclose(file);
  return status;
}
