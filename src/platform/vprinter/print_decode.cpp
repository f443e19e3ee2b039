#include "platform/vprinter/print_decode.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr uint8_t kEsc = 27;
// PCL values beyond this mean nothing to any printer here; digits past it are read and dropped.
constexpr int kMaxValue = 1000000;
// Where the print position stops: well past any sheet a job fills.
constexpr int kMaxHeadX = 1 << 14;
constexpr int kMaxHeadY = 1 << 20;

// Bounds-checked reading: past the end every byte reads as -1.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  int Next() { return AtEnd() ? -1 : bytes_[at_++]; }
  int Peek() const { return AtEnd() ? -1 : bytes_[at_]; }
  std::span<const uint8_t> Take(size_t n) {
    n = std::min(n, bytes_.size() - at_);
    std::span<const uint8_t> s = bytes_.subspan(at_, n);
    at_ += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The print position; far past the sheet it stops moving, so no count of feeds can overflow it.
struct Head {
  int x = 0;
  int y = 0;
  void Right(int n) { x = std::min(x + n, kMaxHeadX); }
  void Down(int n) { y = std::min(y + n, kMaxHeadY); }
};

// Ordinary bytes shared by every printer: returns false for bytes it does not know.
bool PlainByte(int c, const TextGrid& grid, Head* head, PrintSheet* page) {
  switch (c) {
    case '\r':
      head->x = 0;
      return true;
    case '\n':
      head->Down(grid.lineHeight);
      return true;
    case '\f':
      head->x = 0;
      head->Down(grid.pageLength - head->y % grid.pageLength);
      return true;
  }
  if (c >= 32 && c != 127) {
    if (grid.lineEnd > 0 && head->x + grid.cellWidth > grid.lineEnd) {
      head->x = 0;
      head->Down(grid.lineHeight);
    }
    if (c != ' ') page->Char(static_cast<uint8_t>(c), head->x, head->y, grid);
    head->Right(grid.cellWidth);
    return true;
  }
  return false;
}

// 9-pin printers: ESC "J" n feeds n/216 inch, ESC "Z" prints columns of 8 pins 3/216 inch apart
// at 240 dots per inch, bit 7 the top pin.
int DecodeEpson(Reader in, const TextGrid& start, PrintSheet* page) {
  TextGrid grid = start;
  Head head;
  while (!in.AtEnd()) {
    int c = in.Next();
    if (c != kEsc) {
      PlainByte(c, grid, &head, page);
      continue;
    }
    switch (in.Next()) {
      case 'J':
        head.Down(std::max(in.Next(), 0));
        break;
      case 'Z': {
        int lo = in.Next(), hi = in.Next();
        int count = lo < 0 || hi < 0 ? 0 : lo | hi << 8;
        std::span<const uint8_t> columns = in.Take(static_cast<size_t>(count));
        for (size_t i = 0; i < columns.size(); ++i) {
          for (int pin = 0; pin < 8; ++pin) {
            if (columns[i] & (0x80 >> pin))
              page->Dot(head.x + static_cast<int>(i), head.y + 3 * pin);
          }
        }
        head.Right(static_cast<int>(columns.size()));
        break;
      }
      case '2':
        grid.lineHeight = 36;
        break;
      case '3':
        grid.lineHeight = std::max(in.Next(), 0);
        break;
      case '0':
        grid.lineHeight = 27;
        break;
      default:
        break;
    }
  }
  return head.y;
}

// PCL: ESC, a group character, then parameter letters with values; a lower-case letter goes on
// to the next parameter of the same group, an upper-case one ends the sequence.
int DecodePcl(Reader in, const TextGrid& start, PrintSheet* page) {
  TextGrid grid = start;
  Head head;
  int rasterLeft = 0;
  while (!in.AtEnd()) {
    int c = in.Next();
    if (c != kEsc) {
      PlainByte(c, grid, &head, page);
      continue;
    }
    int group = in.Next();
    if (group < 0x21 || group > 0x2F) continue;  // a two-byte sequence
    int kind = in.Next();
    for (;;) {
      int value = 0;
      bool negative = false;
      int p = in.Peek();
      if (p == '+' || p == '-') negative = in.Next() == '-';
      while (in.Peek() >= '0' && in.Peek() <= '9') {
        int digit = in.Next() - '0';
        if (value < kMaxValue) value = value * 10 + digit;
      }
      while (in.Peek() == '.' || (in.Peek() >= '0' && in.Peek() <= '9')) in.Next();
      if (negative) value = -value;
      int term = in.Next();
      if (term < 0) return head.y;
      int command = std::toupper(term);
      if (group == '*' && kind == 'r' && command == 'A') {
        rasterLeft = value == 1 ? head.x : 0;
      } else if (group == '*' && kind == 'b' && command == 'W') {
        std::span<const uint8_t> row = in.Take(static_cast<size_t>(std::max(value, 0)));
        for (size_t i = 0; i < row.size(); ++i) {
          for (int bit = 0; bit < 8; ++bit) {
            if (row[i] & (0x80 >> bit))
              page->Dot(rasterLeft + static_cast<int>(i) * 8 + bit, head.y);
          }
        }
        head.Down(1);  // each raster row moves the cursor one dot down
      } else if (group == '&' && kind == 'l' && command == 'D' && value > 0) {
        grid.lineHeight = start.lineHeight * 6 / value;
      }
      if (!std::islower(term)) break;
    }
  }
  return head.y;
}

bool Contains(std::span<const uint8_t> bytes, std::string_view s) {
  std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return all.find(s) != std::string_view::npos;
}

}  // namespace

PrintFormat DetectFormat(std::span<const uint8_t> bytes) {
  if (Contains(bytes, "\x1b*rA") || Contains(bytes, "\x1b*r1280S")) return PrintFormat::ThinkJet;
  if (Contains(bytes, "\x1b*") || Contains(bytes, "\x1b&")) return PrintFormat::LaserJet;
  return PrintFormat::Epson;
}

const PrinterModel& ModelOf(PrintFormat format) {
  // Letter paper; text at 10 characters per inch (the ThinkJet: 12) and 6 lines per inch.
  static const PrinterModel kEpson{240, 216, 2040, {24, 36, 3, 2, 11 * 216, 80 * 24}};
  static const PrinterModel kLaserJet{300, 300, 2550, {30, 50, 3, 3, 11 * 300, 0}};
  static const PrinterModel kThinkJet{192, 96, 1632, {16, 16, 2, 1, 11 * 96, 0}};
  switch (format) {
    case PrintFormat::LaserJet:
      return kLaserJet;
    case PrintFormat::ThinkJet:
      return kThinkJet;
    case PrintFormat::Epson:
      break;
  }
  return kEpson;
}

int DecodePrint(PrintFormat format, std::span<const uint8_t> bytes, PrintSheet* page) {
  Reader in(bytes);
  const TextGrid& grid = ModelOf(format).grid;
  return format == PrintFormat::Epson ? DecodeEpson(in, grid, page) : DecodePcl(in, grid, page);
}
