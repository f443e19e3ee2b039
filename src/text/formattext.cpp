#include "text/formattext.h"

#include <algorithm>

#include "platform/kit/kit.h"
#include "state/screen.h"
#include "state/textbuf.h"
#include "text/numbers.h"
#include "text/textsource.h"
#include "text/textwindow.h"

int16_t textIndent = 2;

namespace {

constexpr int kMaxIndent = 8;
constexpr int kWordMax = 255;
// The text window's frame, scroll bar and margins.
constexpr int kWindowAllowance = 44;
// The narrowest text window shows 40 characters.
constexpr int kMinLineChars = 40;

bool IsWhite(int c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

}  // namespace

int16_t IndentCommand(char** args) {
  int16_t n;
  if (!ReadDecimal(args[1], &n) || n < 0 || n > kMaxIndent) return -1;
  textIndent = n;
  return 0;
}

void FormatText(int limit) {
  const int space = CharWidth(' ');
  char word[kWordMax + 1];
  int length = 0;
  int ww = 0;       // pixels of the word
  int pending = 1;  // spaces before the next word
  int w = 0;        // pixels of the line so far
  for (;;) {
    int c = TextSourceRead();
    if (c >= 0 && !IsWhite(c)) {
      // A longer word is cut.
      if (length < kWordMax) {
        word[length++] = static_cast<char>(c);
        ww += CharWidth(c);
      }
      continue;
    }
    if (length == 0) {
      if (c < 0) return;
      if (c == '\n') {
        TextPutString(" \n");
        w = 0;
        pending = 1;
      } else {
        ++pending;
      }
      continue;
    }
    word[length] = '\0';
    if (pending * space + w + ww > limit) {
      TextPutString(" \n");
      w = 0;
      pending = textIndent + 1;
    }
    for (; pending > 0; --pending) {
      TextPut(' ');
      w += space;
    }
    TextPutString(word);
    w += ww;
    if (c == '\n') {
      TextPutString(" \n");
      w = 0;
    }
    length = 0;
    ww = 0;
    pending = 1;
    if (c < 0) return;
  }
}

int TextFormatLimit() {
  int limit = (screenRect.right - screenRect.left) - placementMargin - kWindowAllowance;
  // A text buffer line holds 70 characters: the leading space, the words and the space that
  // ends the line. Wider lines would be broken again by the buffer.
  int widest = (kTextLineWidth - 1) * CharWidth(' ');
  return std::clamp(limit, kMinLineChars * CharWidth(' '), widest);
}

void ResetFormatText() {
  textIndent = 2;
}
