#include "text/textitems.h"

#include <cstdio>
#include <cstring>

#include "archive/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/stream.h"
#include "platform/kit/kit.h"
#include "state/fixed_name.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "text/textsource.h"
#include "ui/menu.h"

TextItem textItems[kMaxTextItems] = {};
int16_t textItemCount = 0;

namespace {

constexpr int kLineFeed = 10;
constexpr int kHeadingLineMax = 1023;
constexpr int kNameSize = 64;  // the file word keeps 63 characters

void ClearTable() {
  for (TextItem& item : textItems) {
    while (TextChunk* chunk = item.body) {
      item.body = chunk->next;
      DosFree(chunk);
    }
    item = TextItem{};
  }
  textItemCount = 0;
}

// The rest of a heading line, after its dot: printable characters only (at most 1023 kept,
// the rest of the line is read and dropped), trailing spaces removed, split at the first '|'.
void ReadHeadingLine(DosStream* file, TextItem* item) {
  char line[kHeadingLineMax + 1];
  int n = 0;
  for (int c; (c = TextSourceGetc(file)) >= 0 && c != kLineFeed;) {
    if (c >= 32 && c <= 126 && n < kHeadingLineMax) line[n++] = static_cast<char>(c);
  }
  while (n > 0 && line[n - 1] == ' ') --n;
  line[n] = '\0';
  const char* label = "";
  if (char* bar = strchr(line, '|')) {
    *bar = '\0';
    label = bar + 1;
  }
  StoreFixedName(item->heading, line, kTextHeadingLength);
  StoreFixedName(item->label, label, kTextLabelLength);
}

// What a kept text stores for a character: CR as a space, LF, tab and the printable codes as
// they are; other codes are not kept (-1).
int KeptChar(int c) {
  if (c == '\r') return ' ';
  if (c == '\n' || c == '\t' || (c >= 32 && c <= 126) || c >= 128) return c;
  return -1;
}

// Reads the items of the open input (a file, or the extraction buffers when file is none).
int16_t ReadItems(DosStream* file, const char* path) {
  TextChunk** tail = nullptr;  // where the next chunk of a kept text is linked in
  TextChunk* chunk = nullptr;
  int pos = kTextChunkLength;
  int32_t count = 0;
  bool lineStart = true;
  for (int c; (c = TextSourceGetc(file)) >= 0;) {
    if (c == '.' && lineStart) {
      if (textItemCount == kMaxTextItems) break;
      if (textItemCount > 0) textItems[textItemCount - 1].length = count;
      if (chunk && pos < kTextChunkLength) chunk->text[pos] = '\0';
      TextItem& item = textItems[textItemCount];
      ReadHeadingLine(file, &item);
      snprintf(item.path, sizeof item.path, "%s", path);
      tail = textOnDisk ? nullptr : &item.body;
      item.offset = TextSourceSeek(file, 0, 1);
      ++textItemCount;
      count = 0;
      pos = kTextChunkLength;
      continue;  // the heading line ended at a line feed or at the end
    }
    ++count;
    lineStart = c == kLineFeed;
    int kept = tail ? KeptChar(c) : -1;
    if (kept < 0) continue;
    if (pos == kTextChunkLength) {
      auto* next = static_cast<TextChunk*>(DosAlloc(sizeof(TextChunk)));
      if (!next) {
        if (textItemCount > 0) textItems[textItemCount - 1].length = count;
        return -1;
      }
      next->next = nullptr;
      *tail = next;
      tail = &next->next;
      chunk = next;
      pos = 0;
    }
    chunk->text[pos++] = static_cast<char>(kept);
  }
  if (chunk && pos < kTextChunkLength) chunk->text[pos] = '\0';
  if (textItemCount > 0) textItems[textItemCount - 1].length = count;
  return 0;
}

}  // namespace

int16_t LoadTextFile(const char* name) {
  DosStream* file = nullptr;
  const char* path = "";
  if (name) {
    path = FindFile(name, TPATH[0] ? TPATH : APATH);
    if (!path) return -1;
    if (strchr(path, '(')) {
      TextSourceRewind();
    } else {
      file = DosFopen(path, "rb");
      if (!file) return -1;
    }
  }
  ClearTable();
  if (!name) {
    EnableTitle(textTitle, false);
    return 0;
  }
  int16_t status = ReadItems(file, path);
  EnableTitle(textTitle, textItemCount > 0);
  if (file) DosFclose(file);
  RefreshMenuBar();
  CursorStyle(kCursorBusy);
  return status;
}

int16_t LoadtCommand(char** args) {
  if (!args[1]) {
    LoadTextFile(nullptr);
    return 0;
  }
  char name[kNameSize];
  snprintf(name, sizeof name, "%s", args[1]);
  if (!name[0]) return -1;
  int16_t status = LoadTextFile(name);
  if (status != 0) TextPrintf("%s: %s\n", name, DosErrorText(dosErrno));
  return status;
}

const char* TextItemLabel(const TextItem* item, char* out) {
  return ReadFixedName(item->label, kTextLabelLength, out);
}

const char* TextItemHeading(const TextItem* item, char* out) {
  return ReadFixedName(item->heading, kTextHeadingLength, out);
}

const char* TextItemTitle(const TextItem* item, char* out) {
  if (item->heading[0]) return TextItemHeading(item, out);
  return TextItemLabel(item, out);
}

void ResetTextItems() {
  ClearTable();
}
