/*
 * Flows a text onto pages as words arrive, buffering the bytes for an output function. The title
 * goes first, then white space only adds to counts of pending spaces and lines, which are written
 * once the next word shows where it lands. The line position lives in the global page layout, so
 * successive texts continue down the same page.
 */
#include "print/text_print.h"

#include <cstring>

#include "print/interrupt.h"
#include "print/write_full.h"
#include "text/textitems.h"
#include "text/textsource.h"

PageLayout pageLayout = {};

namespace {

constexpr int kBufferSize = 272;
// Bytes are handed to the writer at white space once this many are pending.
constexpr int kHandOver = 128;
// Characters of a word beyond this many are dropped.
constexpr int kMaxWord = 128;
constexpr int kContinuationIndent = 4;
constexpr int kTitleSize = 70;

bool IsWhite(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Serves one text: the counters and buffer start fresh with each object, while page_ refers to the
// global layout and its line count outlives it.
class TextPrinter {
 public:
  TextPrinter(void* context, int16_t flags, OutputFn out)
      : context_(context), crlf_(flags & 1), out_(out), page_(pageLayout) {}

  int16_t Print(const PrintSource& source) {
    pendingSpaces_ = page_.leftMargin;
    pendingLines_ = page_.topMargin - page_.lineOnPage;
    if (pendingLines_ < 2) pendingLines_ = 2;
    Title(source.title);
    int16_t result = Body(source);
    if (result == 0 && failed_) result = 1;
    End(&result);
    return result;
  }

 private:
  void Title(const char* title) {
    int length = static_cast<int>(strnlen(title, kTitleSize));
    if (page_.pageLength > 0 &&
        page_.lineOnPage + pendingLines_ + page_.bottomMargin + 5 >= page_.pageLength) {
      FormFeed();
      pendingLines_ = page_.topMargin;
    }
    pendingSpaces_ = 0;
    if (page_.lineWidth > 0) {
      // Centred between the margins.
      int room = page_.lineWidth + page_.leftMargin - page_.rightMargin - length;
      pendingSpaces_ = room > 0 ? room / 2 : 0;
    }
    for (; pendingLines_ > 0; --pendingLines_) LineEnd();
    for (; pendingSpaces_ > 0; --pendingSpaces_) Put(' ');
    for (int i = 0; i < length; ++i) Put(static_cast<uint8_t>(title[i]));
    LineEnd();
    pendingLines_ = page_.pageLength > 0 ? 1 : 0;
    pendingSpaces_ = page_.leftMargin;
    column_ = 0;
  }

  int16_t Body(const PrintSource& source) {
    for (int c; (c = source.getc(source.state)) >= 0;) {
      // Bytes from 128 up vanish without ending the word around them.
      if (c >= 128) continue;
      if (!IsWhite(c)) {
        if (wordLength_ < kMaxWord) word_[wordLength_++] = static_cast<char>(c);
        continue;
      }
      if (count_ >= kHandOver && !Flush()) return 1;
      if (wordLength_ > 0) PlaceWord();
      if (failed_) return 1;
      if (c == '\n') {
        // Spaces pending at the end of a written line are discarded here, the next line starting
        // from the left margin.
        if (column_ > 0) {
          LineEnd();
          column_ = 0;
          pendingSpaces_ = page_.leftMargin;
        } else {
          ++pendingLines_;  // blank lines collect until the next word
        }
        // The keyboard is polled once per input line, after its last word is placed.
        if (PrintInterrupted()) return -1;
      } else {
        ++pendingSpaces_;
      }
    }
    return 0;
  }

  void End(int16_t* result) {
    // A text that ends without white space still has its last word waiting here.
    if (wordLength_ > 0) {
      Wrap();
      if (page_.pageLength > 0 && page_.lineOnPage + page_.bottomMargin >= page_.pageLength) {
        FormFeed();
      }
      while (page_.lineOnPage < page_.topMargin) {
        LineEnd();
        column_ = 0;
      }
      WriteSpacesAndWord();
    }
    if (column_ > 0) LineEnd();
    // After an interrupt the result is already -1, so bytes still buffered are not written.
    if (*result == 0 && (failed_ || (count_ > 0 && !Flush()))) *result = 1;
  }

  // A word that does not fit before the right margin goes on a new, indented line.
  void Wrap() {
    // Reaching the margin counts as not fitting: with width 80 and right margin 10, column 60 plus
    // one space takes 8 letters (69) but not 9 (70). Width 0 turns wrapping off.
    if (page_.lineWidth > 0 &&
        column_ + pendingSpaces_ + wordLength_ >= page_.lineWidth - page_.rightMargin) {
      LineEnd();
      column_ = 0;
      pendingSpaces_ = page_.leftMargin + kContinuationIndent;
    }
  }

  // Wrapping comes first because its line end can push the word past the bottom margin. A page
  // break replaces the collected blank lines with the top margin.
  void PlaceWord() {
    Wrap();
    if (page_.pageLength > 0 &&
        page_.lineOnPage + pendingLines_ + page_.bottomMargin >= page_.pageLength) {
      FormFeed();
      pendingLines_ = page_.topMargin;
    }
    for (; pendingLines_ > 0; --pendingLines_) LineEnd();
    WriteSpacesAndWord();
  }

  void WriteSpacesAndWord() {
    for (; pendingSpaces_ > 0; --pendingSpaces_, ++column_) Put(' ');
    for (int i = 0; i < wordLength_; ++i, ++column_) Put(static_cast<uint8_t>(word_[i]));
    wordLength_ = 0;
  }

  // Leaves column_ alone; callers that go on with the text reset it.
  void LineEnd() {
    if (crlf_) Put('\r');
    Put('\n');
    ++page_.lineOnPage;
  }

  void FormFeed() {
    Put('\f');
    page_.lineOnPage = 0;
  }

  // The buffer is handed over before it would overflow, whatever the text; once a write was
  // short nothing more is collected.
  void Put(uint8_t b) {
    if (failed_) return;
    if (count_ == kBufferSize && !Flush()) return;
    buffer_[count_++] = b;
  }

  // The count is cleared even on failure, and failed_ stays set, so later output is ignored.
  bool Flush() {
    if (!WriteFull(out_, context_, buffer_, static_cast<size_t>(count_))) failed_ = true;
    count_ = 0;
    return !failed_;
  }

  void* context_;
  bool crlf_;
  OutputFn out_;
  PageLayout& page_;
  uint8_t buffer_[kBufferSize];
  int count_ = 0;
  bool failed_ = false;
  char word_[kMaxWord];
  int wordLength_ = 0;
  int pendingSpaces_ = 0;
  int pendingLines_ = 0;
  // Counts from the paper's left edge, margin included; 0 means nothing is on the line yet.
  int column_ = 0;
};

}  // namespace

int16_t PrintText(void* context, const PrintSource& source, int16_t flags, OutputFn out) {
  TextPrinter printer(context, flags, out);
  return printer.Print(source);
}

int16_t PrintTextItem(void* context, int16_t n, int16_t flags, OutputFn out) {
  // An item that cannot be opened prints nothing; the source has left its message in the text
  // buffer.
  if (TextSourceOpenItem(n) != 0) {
    TextSourceClose();
    return 0;
  }
  char title[kTextHeadingLength + 1];
  TextItemTitle(&textItems[n], title);
  // The open text source keeps its own position, so the state pointer is unused and the source
  // must stay open until printing returns.
  PrintSource source{title, [](void*) { return TextSourceRead(); }, nullptr};
  int16_t result = PrintText(context, source, flags, out);
  TextSourceClose();
  return result;
}
