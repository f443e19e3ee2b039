/*
 * Builds the text output one character at a time as a linked list of lines. TextPrintf formats for
 * TextPutString, which feeds TextPut, and TextPut calls NewTextLine when there is no line yet or
 * the last one has ended or is full. A line end only sets a flag; the next line is allocated when
 * another character needs it.
 */
#include "state/textbuf.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dos/errors.h"
#include "platform/kit/text.h"
#include "state/fixed_name.h"

TextBuffer textBuffer{nullptr, nullptr, &textBuffer.head, 0, 0, 0, {}};

namespace {

constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kReturn = 13;
constexpr int kTabWidth = 8;
// A wrapped line continues indented to this column.
constexpr int kWrapIndent = 8;
constexpr int16_t kMaxTextLines = INT16_MAX;

void Store(char c) {
  textBuffer.last->text[textBuffer.column++] = c;
}

}  // namespace

int TextLineLength(const TextLine* line) {
  // Store writes no NUL, so only column tells where the last line ends.
  if (line == textBuffer.last) return textBuffer.column;
  return static_cast<int>(strnlen(line->text, kTextLineWidth));
}

const char* TextLineString(const TextLine* line, char* out) {
  int n = TextLineLength(line);
  memcpy(out, line->text, n);
  out[n] = '\0';
  return out;
}

int16_t NewTextLine() {
  TextBuffer& b = textBuffer;
  if (!b.head) {
    // A null head is enough to mark the buffer empty, as the other fields are set up again from
    // here on.
    b.last = nullptr;
    b.tailLink = &b.head;
    b.lineCount = 0;
    b.maxLineWidth = 0;
  } else {
    if (b.column < kTextLineWidth) b.last->text[b.column] = '\0';
    char text[kTextLineWidth + 1];
    int width = StringWidth(TextLineString(b.last, text));
    if (width > b.maxLineWidth) b.maxLineWidth = static_cast<int16_t>(width);
  }
  // lineCount is 16 bits: a text longer than that is cut as if memory had run out.
  if (b.lineCount == kMaxTextLines) return -1;
  auto* line = static_cast<TextLine*>(DosAlloc(sizeof(TextLine)));
  if (!line) return -1;
  line->prev = b.last;
  line->next = nullptr;
  memcpy(line->tag, b.pendingTag, kTagLength);
  line->flags = 0;
  *b.tailLink = line;
  b.last = line;
  b.tailLink = &line->next;
  // Reached only once the allocation has succeeded; after a failure the old last line and its
  // column still belong together.
  b.column = 0;
  ++b.lineCount;
  return 0;
}

int16_t TextPut(int16_t c) {
  TextBuffer& b = textBuffer;
  if (!b.head) {
    if (NewTextLine() != 0) return -1;
  } else if (b.last->flags & (LINE_CR | LINE_LF)) {
    // A line feed right after a carriage return completes the same line end.
    if (b.last->flags == LINE_CR && c == kLineFeed) {
      // The flags must be exactly LINE_CR, so in CR LF LF the second line feed starts a new, empty
      // line.
      b.last->flags |= LINE_LF;
      return 0;
    }
    if (NewTextLine() != 0) return -1;
  }

  if (c == kTab) {
    // From column 64 on, the next tab stop would be 72, past the 70 characters, so the tab moves
    // to a new line and fills its first 8 columns.
    if ((b.column + kTabWidth) / kTabWidth * kTabWidth > kTextLineWidth && NewTextLine() != 0) {
      return -1;
    }
    do {
      Store(' ');
    } while (b.column % kTabWidth != 0);
  } else if (c == kLineFeed) {
    b.last->flags |= LINE_LF;
  } else if (c == kReturn) {
    b.last->flags |= LINE_CR;
  } else if (c >= 32 && c <= 126) {
    if (b.column >= kTextLineWidth) {
      if (NewTextLine() != 0) return -1;
      while (b.column < kWrapIndent) Store(' ');
    }
    Store(static_cast<char>(c));
  }
  // Other control characters and values above 126 are dropped and still count as success.
  return 0;
}

int16_t TextPutString(const char* s) {
  for (; *s; ++s) {
    if (TextPut(static_cast<unsigned char>(*s)) != 0) return -1;
  }
  return 0;
}

int16_t TextPrintf(const char* format, ...) {
  char message[512];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  return TextPutString(message);
}

int16_t TextSetTag(const char* tag) {
  StoreFixedName(textBuffer.pendingTag, tag ? tag : "", kTagLength);
  return 0;
}
