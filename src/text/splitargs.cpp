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

}  // namespace

char** SplitArgs(const char* line) {
  int slot = 0;
  int pos = 0;
  bool open = false;
  unsigned char quote = 0;
  bool escape = false;

  // A line whose words do not fit in the store is cut where the store is full: the last byte
  // is kept for the open word's NUL.
  auto store = [&](char c) {
    if (pos >= kWordStoreSize - 1) return false;
    wordStore[pos++] = c;
    return true;
  };

  const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
  // A line that fits the store whole is copied there at once, and its words of plain bytes
  // between blanks are ended in place. At anything else (a quote, a byte of 128 or more) the
  // loop below goes on from there, as it does with a longer line from its start.
  size_t length = strnlen(line, kWordStoreSize);
  if (length < kWordStoreSize - 1) {
    // A library call: for a copy of bounded length the compiler would put in a string move,
    // which is slow to start on short lines.
    memmove(wordStore, line, length + 1);
    unsigned char* s = reinterpret_cast<unsigned char*>(wordStore);
    for (;;) {
      while (kBlank[*s]) ++s;
      if (!kPlain[*s] || slot == kMaxWords) break;
      wordList[slot] = reinterpret_cast<char*>(s);
      while (kPlain[*s]) ++s;
      if (!kBlank[*s]) {
        open = true;
        break;
      }
      *s++ = '\0';
      ++slot;
    }
    pos = static_cast<int>(s - reinterpret_cast<unsigned char*>(wordStore));
    p += pos;
  }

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
  if (open) wordStore[pos] = '\0';
  int words = slot + (open ? 1 : 0);
  for (int i = words; i < filled; ++i) wordList[i] = nullptr;
  filled = words;
  return wordList;
}
