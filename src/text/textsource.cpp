/*
 * Feeds a text to its reader one decoded character at a time, from kept chunks, an open file or
 * the extraction buffers. Opening first closes what was open, then records where to read in one
 * shared state, so a single text is open at a time. Each read spends the character limit, if there
 * is one, and goes to the place recorded; bytes from files and buffers are decoded on the way,
 * while kept chunks are returned as stored.
 */
#include "text/textsource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "archive/extract_buffers.h"
#include "archive/zoo.h"
#include "platform/dos/errors.h"
#include "platform/dos/stream.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/textitems.h"
#include "text/textwindow.h"

namespace {

constexpr int kLineFeed = 10;
constexpr int kReturn = 13;

enum class From { Buffers, Chunks, File, Ended };

struct SourceState {
  From from = From::Buffers;
  DosStream* file = nullptr;
  TextChunk* chunk = nullptr;
  int index = 0;
  int32_t remaining = -1;  // characters still allowed, -1 for no limit
  uint16_t posC = 0;       // read positions in the primary and overflow extraction buffers
  uint16_t posA = 0;
};

SourceState source;

int RawByte(DosStream* file) {
  if (file) return DosFgetc(file);
  if (source.posC < extractCountC) return workBufC[source.posC++];
  if (source.posA < extractCountA) return workBufA[source.posA++];
  return -1;
}

// Only ever the byte just read: from the overflow buffer once it is being read.
void PushBack(DosStream* file, int b) {
  if (file) {
    DosUngetc(b, file);
  } else if (source.posA > 0) {
    --source.posA;
  } else {
    --source.posC;
  }
}

// Leaves the buffers selected, which an opened archive member relies on; their read positions are
// not touched.
void Close() {
  if (source.file) DosFclose(source.file);
  source.file = nullptr;
  source.chunk = nullptr;
  source.index = 0;
  source.remaining = -1;
  source.from = From::Buffers;
}

int16_t OpenPath(const char* name) {
  char path[kTextPathLength + 1];
  snprintf(path, sizeof path, "%s", name);
  if (char* paren = strchr(path, '(')) {
    *paren = '\0';
    char* member = paren + 1;
    if (char* close = strchr(member, ')')) *close = '\0';
    if (ZooExtract(path, member) != 0) {
      TextReset();
      TextPrintf("%s: %s: can't open\n", path, member);
      return -1;
    }
    TextSourceRewind();
    return 0;
  }
  source.file = DosFopen(path, "rb");
  if (!source.file) {
    // Kept before TextReset and TextPrintf run, so nothing they do can replace the code.
    int16_t error = dosErrno;
    TextReset();
    TextPrintf("%s: %s\n", path, DosErrorText(error));
    return -1;
  }
  source.from = From::File;
  return 0;
}

int16_t OpenItem(int16_t n) {
  if (n >= kMaxTextItems || n >= textItemCount) return -1;
  const TextItem& item = textItems[n];
  if (item.body) {
    source.from = From::Chunks;
    source.chunk = item.body;
    return 0;
  }
  if (!item.path[0]) return -1;
  if (OpenPath(item.path) != 0) return -1;
  // source.file is none for an archive member, so this then moves the buffer positions instead.
  if (item.offset > 0) TextSourceSeek(source.file, item.offset, 0);
  // A length of 0 is an empty text, not the rest of the file.
  source.remaining = std::max<int32_t>(item.length, 0);
  return 0;
}

int ReadChunks() {
  if (!source.chunk) return -1;
  // A text that exactly fills its last chunk has no NUL; it ends here, when no next chunk follows.
  if (source.index == kTextChunkLength) {
    source.chunk = source.chunk->next;
    source.index = 0;
    if (!source.chunk) return -1;
  }
  auto c = static_cast<uint8_t>(source.chunk->text[source.index]);
  if (c == 0) return -1;  // stays at the NUL: the end of the text
  ++source.index;
  return c;
}

int ReadChar() {
  if (source.remaining != -1) {
    if (source.remaining == 0) return -1;
    // Counts decoded characters, so a CR LF pair uses up one.
    --source.remaining;
  }
  switch (source.from) {
    case From::Chunks:
      return ReadChunks();
    case From::File: {
      int c = TextSourceGetc(source.file);
      if (c < 0) {
        DosFclose(source.file);
        source.file = nullptr;
        // Later reads must end too: with From::File and no stream they would go on in the
        // extraction buffers.
        source.from = From::Ended;
      }
      return c;
    }
    case From::Ended:
      return -1;
    case From::Buffers:
      break;
  }
  return TextSourceGetc(nullptr);
}

}  // namespace

int TextSourceGetc(DosStream* file) {
  for (;;) {
    int b = RawByte(file);
    if (b < 0) return -1;
    if (b == kReturn) {
      int next = RawByte(file);
      if (next == kLineFeed) return kLineFeed;
      // CR CR LF gives CR, then LF: the second CR is put back and read again with the LF.
      if (next >= 0) PushBack(file, next);
      return kReturn;
    }
    if (b < 128) return b;
    if (b == 0xA9) return '-';
    if (b != 0xDC) return b;
    // 0xDC 0x6A opens a sequence that runs to the next 0xDC; the byte after that stands for
    // the whole sequence. 0xDC with anything else is dropped with it.
    if (RawByte(file) != 0x6A) continue;
    // 0xDC 0x6A 1 2 0xDC 0x8C gives one LF: 1 and 2 are skipped.
    do b = RawByte(file);
    while (b >= 0 && b != 0xDC);
    if (b < 0) return -1;
    b = RawByte(file);
    if (b == 0x8C) return kLineFeed;
    if (b == 0x0B) return kReturn;
    return b;
  }
}

int32_t TextSourceSeek(DosStream* file, int32_t offset, int whence) {
  if (file) {
    if (DosFseek(file, offset, whence) != 0) return -1;
    return DosFtell(file);
  }
  int64_t total = extractCountC + extractCountA;
  int64_t current = source.posC < extractCountC ? source.posC : extractCountC + source.posA;
  int64_t base;
  switch (whence) {
    case 0:
      base = 0;
      break;
    case 1:
      base = current;
      break;
    case 2:
      base = total;
      break;
    default:
      return -1;
  }
  // With 1000 primary and 500 overflow bytes, position 1200 becomes posC 1000 and posA 200, and
  // anything past 1500 stops at 1500.
  int64_t pos = std::clamp<int64_t>(base + offset, 0, total);
  if (pos < extractCountC) {
    source.posC = static_cast<uint16_t>(pos);
    source.posA = 0;
  } else {
    source.posC = extractCountC;
    source.posA = static_cast<uint16_t>(pos - extractCountC);
  }
  return static_cast<int32_t>(pos);
}

void TextSourceRewind() {
  source.posC = 0;
  source.posA = 0;
}

int16_t TextSource(int16_t n, const char* name) {
  if (n == kSourceRead) return static_cast<int16_t>(ReadChar());
  Close();
  if (n >= 0) return OpenItem(n);
  if (name) return OpenPath(name);
  return -1;
}

void ResetTextSource() {
  Close();
  TextSourceRewind();
}
