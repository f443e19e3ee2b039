#include "script/splitargs.h"

#include <array>
#include <cstring>

namespace {

char wordStore[kWordStoreSize];
char* wordList[kMaxWords + 1];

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
  memset(wordList, 0, sizeof wordList);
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
  // Words of plain bytes between blanks are copied whole. At anything else (a quote, a byte of
  // 128 or more, a word that would not fit) the loop below goes on from there.
  for (;;) {
    while (kBlank[*p]) ++p;
    if (!kPlain[*p] || slot == kMaxWords) break;
    const unsigned char* start = p;
    while (kPlain[*p]) ++p;
    size_t n = static_cast<size_t>(p - start);
    if (pos + n > kWordStoreSize - 1) {
      p = start;
      break;
    }
    wordList[slot] = wordStore + pos;
    std::memcpy(wordStore + pos, start, n);
    pos += static_cast<int>(n);
    if (!kBlank[*p]) {
      open = true;
      break;
    }
    wordStore[pos++] = '\0';
    ++slot;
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
  return wordList;
}
