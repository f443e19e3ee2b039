#include "text/textsearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Only as much of find as a line can match, plus the character that decides the order.
constexpr int kMaxFindLength = kTextLineWidth + 1;

char Upper(char c) {
  return static_cast<char>(toupper(static_cast<unsigned char>(c)));
}

bool IsLetter(char c) {
  return isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

TextFind FindTextLine(const char* find, int rows) {
  const TextBuffer& b = textBuffer;
  int len = static_cast<int>(strlen(find));
  if (len == 1) return TextFind{b.head, 0};

  char upperFind[kMaxFindLength + 1];
  len = std::min(len, kMaxFindLength);
  for (int k = 0; k < len; ++k) upperFind[k] = Upper(find[k]);
  upperFind[len] = '\0';

  TextFind found{nullptr, 0};
  int first = -1;
  int last = -1;
  int bestI = 0;
  int bestJ = 0;
  int previous = -1;
  int index = 0;
  for (TextLine* line = b.head; line; line = line->next, ++index) {
    char text[kTextLineWidth + 1];
    const char* rest = TextLineString(line, text);
    while (*rest == ' ') ++rest;
    int n = static_cast<int>(strlen(rest));
    if (n == 0 || !IsLetter(rest[0])) continue;

    int ulen = std::min(n, len);
    char upperLine[kTextLineWidth + 1];
    for (int k = 0; k < ulen; ++k) upperLine[k] = Upper(rest[k]);
    upperLine[ulen] = '\0';

    // j: equal with case respected; i: carried on case-blind.
    int j = 0;
    while (j < ulen && rest[j] == find[j]) ++j;
    int i = j;
    while (i < ulen && upperLine[i] == upperFind[i]) ++i;
    int c = static_cast<signed char>(upperLine[i]) - static_cast<signed char>(upperFind[i]);

    if (c < 0 || i > bestI || (i == bestI && j > bestJ)) {
      found.selected = line;
      first = index;
      bestI = i;
      bestJ = j;
    }
    if (i >= bestI && j >= bestJ) {
      last = index;
      // The first line after one that sorted before find, and no worse than the best so far.
      if (previous < 0 && c > 0) {
        found.selected = line;
        first = last = index;
        break;
      }
    }
    previous = c;
  }

  int top = last - first > rows ? first : (first + last - rows) / 2 + 1;
  if (top + rows > b.lineCount) top = b.lineCount - rows;
  if (top < 0) top = 0;
  found.top = static_cast<int16_t>(top);
  return found;
}
