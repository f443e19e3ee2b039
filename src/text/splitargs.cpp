#include "text/splitargs.h"

#include <array>
#include <cstring>

namespace {

char wordStore[kWordStoreSize];
char* wordList[kMaxWords + 1];
int filled = 0;  // entries of wordList the last call set; those from there on are null

constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> t{};
  for (unsigned char b : {' ', '\t', '\n', '\v', '\f', '\r'}) t[b] = true;
  return t;
}();

// Bytes that stand for themselves in a word outside quotes.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int b = 1; b < 128; ++b) t[b] = !kBlank[b] && b != '"' && b != '\'';
  return t;
}();

char Escaped(unsigned char b) {
  switch (b) {
    case 'b':
      return 8;
    case 'n':
      return 10;
    case 'r':
      return 13;
    case 't':
      return 9;
    default:
      return static_cast<char>(b);
  }
}

// Where a split stands: words listed, bytes stored, and whether the last word is still open.
struct Split {
  int slot = 0;
  int pos = 0;
  bool open = false;
};

// A line that fits the store whole is copied there at once, and its words of plain bytes
// between blanks are ended in place. Stops at anything else (a quote, a byte of 128 or more),
// where the byte loop goes on; returns how many bytes of the line were taken.
size_t SplitPlainWords(const char* line, Split* split) {
  size_t length = strnlen(line, kWordStoreSize);
  if (length >= kWordStoreSize - 1) return 0;
  // A library call: for a copy of bounded length the compiler would put in a string move,
  // which is slow to start on short lines.
  memmove(wordStore, line, length + 1);
  unsigned char* s = reinterpret_cast<unsigned char*>(wordStore);
  for (;;) {
    while (kBlank[*s]) ++s;
    if (!kPlain[*s] || split->slot == kMaxWords) break;
    wordList[split->slot] = reinterpret_cast<char*>(s);
    while (kPlain[*s]) ++s;
    if (!kBlank[*s]) {
      split->open = true;
      break;
    }
    *s++ = '\0';
    ++split->slot;
  }
  split->pos = static_cast<int>(s - reinterpret_cast<unsigned char*>(wordStore));
  return static_cast<size_t>(split->pos);
}

// Splits the rest of a line byte by byte: quotes, escapes, dropped high bytes. A line whose
// words do not fit in the store is cut where the store is full: the last byte is kept for the
// open word's NUL.
void SplitBytes(const unsigned char* p, Split* split) {
  int slot = split->slot;
  int pos = split->pos;
  bool open = split->open;
  unsigned char quote = 0;
  bool escape = false;
  auto store = [&](char c) {
    if (pos >= kWordStoreSize - 1) return false;
    wordStore[pos++] = c;
    return true;
  };

  for (; *p; ++p) {
    unsigned char b = *p;
    if (escape) {
      escape = false;
      if (!store(Escaped(b))) break;
    } else if (quote) {
      if (b == quote) {
        quote = 0;
      } else if (b == '\\') {
        escape = true;
      } else if (!store(static_cast<char>(b))) {
        break;
      }
    } else if (b >= 128) {
      continue;
    } else if (kBlank[b]) {
      if (open) {
        wordStore[pos++] = '\0';
        ++slot;
        open = false;
      }
    } else {
      if (slot == kMaxWords) break;
      bool isQuote = b == '"' || b == '\'';
      if (!open) {
        // A word opens only where its NUL (and its first byte, unless quoted) still fits.
        if (pos >= kWordStoreSize - (isQuote ? 0 : 1)) break;
        wordList[slot] = wordStore + pos;
        open = true;
      }
      if (isQuote) {
        quote = b;
      } else if (!store(static_cast<char>(b))) {
        break;
      }
    }
  }
  *split = Split{slot, pos, open};
}

}  // namespace

char** SplitArgs(const char* line) {
  Split split;
  size_t taken = SplitPlainWords(line, &split);
  SplitBytes(reinterpret_cast<const unsigned char*>(line) + taken, &split);
  if (split.open) wordStore[split.pos] = '\0';
  int words = split.slot + (split.open ? 1 : 0);
  for (int i = words; i < filled; ++i) wordList[i] = nullptr;
  filled = words;
  return wordList;
}
