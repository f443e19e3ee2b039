// The document written directly, for builds without cairo: each page's dots one 1-bit image
// mask, run-length encoded, and its text in the standard Courier font.
#include <cstdio>

#include "platform/kit/codepage437.h"
#include "platform/kit/text.h"
#include "platform/vprinter/pdf_sheet.h"

namespace {

// The font's characters advance this much of its size.
constexpr double kCourierAdvance = 0.6;

// Objects in the order they are written, each at the offset the cross-reference table gives.
class PdfWriter {
 public:
  // The four bytes above 0x7F in the comment line tell other programs that the file is binary.
  PdfWriter() { out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

  // A number for an object written later.
  int Reserve() {
    // Numbers start at 1, so object n has its offset at index n - 1. The 0 is a placeholder that
    // Begin fills in; each reserved number must be written before End lists the offsets.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    out_ += body + "\nendobj\n";
  }
  void Stream(int number, const std::string& dict, const std::string& data) {
    Begin(number);
    // The length counts the data alone, without the line breaks put around it.
    out_ += "<<" + dict + " /Length " + std::to_string(data.size()) + ">>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
  }
  std::string End(int catalog, int info) {
    // Taken before the table is added, since the trailer must give the table's own offset.
    size_t xref = out_.size();
    // The count is one higher than the number of objects because entry 0 heads the list of free
    // ones.
    out_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t offset : offsets_) {
      // Entries have a fixed size of 20 bytes, hence the padded offset and the space before the
      // line break.
      snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      out_ += entry;
    }
    out_ += "trailer\n<</Size " + std::to_string(offsets_.size() + 1) + " /Root " + Ref(catalog) +
            " /Info " + Ref(info) + ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // Moves the text out, so the writer is of no use after this call.
    return std::move(out_);
  }
  static std::string Ref(int number) { return std::to_string(number) + " 0 R"; }

 private:
  void Begin(int number) {
    // The offset has to be that of the object's first byte, so it is noted before the header is
    // added.
    offsets_[static_cast<size_t>(number - 1)] = out_.size();
    out_ += std::to_string(number) + " 0 obj\n";
  }

  std::string out_;
  std::vector<size_t> offsets_;
};

std::string Number(double v) {
  char s[32];
  // Fixed notation, because PDF numbers may not have an exponent.
  snprintf(s, sizeof s, "%.4f", v);
  return s;
}

// A UTF-8 title as a text string: UTF-16 with its byte order mark, in hex.
std::string TextString(const std::string& utf8) {
  std::string hex = "<FEFF";
  char unit[8];
  auto put = [&](uint32_t u) {
    snprintf(unit, sizeof unit, "%04X", u);
    hex += unit;
  };
  for (size_t i = 0; i < utf8.size();) {
    uint8_t c = static_cast<uint8_t>(utf8[i]);
    // The number of continuation bytes the lead byte calls for; -1 marks a continuation byte with
    // no lead.
    int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. Testing extra first keeps -1 out of the shift.
    uint32_t u = extra <= 0 ? c : c & (0x3F >> extra);
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      uint8_t next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      u = u << 6 | (next & 0x3F);
    }
    if (!valid || u > 0x10FFFF) u = 0xFFFD;
    // A malformed sequence gives one replacement character and skips a single byte, so decoding
    // picks up again at the next lead byte.
    i += valid ? static_cast<size_t>(extra) + 1 : 1;
    // Above U+FFFF a character takes two units: U+1F600 leaves 0xF600, which gives D83D and DE00.
    if (u >= 0x10000) {
      put(0xD800 + ((u - 0x10000) >> 10));
      put(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      put(u);
    }
  }
  return hex + ">";
}

// A character of code page 437 in the font's encoding; '?' where the font has none.
uint8_t WinAnsi(uint8_t c) {
  if (c < 0x20 || c == 0x7F) return '?';
  if (c < 0x80) return c;
  uint16_t u = kCodePage437[c - 128];
  // Characters from U+00A0 to U+00FF have the same number in the font's encoding; the florin sign
  // is the one other character mapped, to 0x83.
  if (u >= 0xA0 && u <= 0xFF) return static_cast<uint8_t>(u);
  return u == 0x0192 ? 0x83 : '?';
}

std::string LiteralString(const std::string& cp437) {
  std::string s = "(";
  for (char ch : cp437) {
    uint8_t c = WinAnsi(static_cast<uint8_t>(ch));
    // Unescaped, these would unbalance the string or start an escape. High bytes are written in
    // octal, 0x83 as \203, so the page content stays ASCII.
    if (c == '(' || c == ')' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c >= 0x80) {
      char octal[8];
      snprintf(octal, sizeof octal, "\\%03o", c);
      s += octal;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + ")";
}

// Rows of width dots, each row cut to whole bytes, run-length encoded.
std::string RunLength(const std::vector<uint8_t>& dots, int width, int height, int stride) {
  std::string raw;
  // Drops the padding of the stored rows: 2040 dots keep 255 of their 256 bytes.
  size_t row = static_cast<size_t>(width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    auto start =
        dots.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(stride));
    raw.append(start, start + static_cast<ptrdiff_t>(row));
  }
  std::string out;
  size_t i = 0;
  while (i < raw.size()) {
    size_t same = 1;
    while (i + same < raw.size() && same < 128 && raw[i + same] == raw[i]) ++same;
    if (same >= 2) {
      // A length byte above 128 means a repeat, 257 less the count, so five equal bytes give 252.
      // Runs stop at 128 bytes, which gives 129 and stays clear of the end mark 128.
      out += static_cast<char>(257 - same);
      out += raw[i];
      i += same;
      continue;
    }
    // Literal bytes up to the next run of two.
    size_t n = 1;
    while (i + n < raw.size() && n < 128 &&
           !(i + n + 1 < raw.size() && raw[i + n] == raw[i + n + 1]))
      ++n;
    // A length byte below 128 means that many plus one literal bytes follow. The bytes 1 2 2
    // become 0 1, then 255 2, then the end mark 128.
    out += static_cast<char>(n - 1);
    out.append(raw, i, n);
    i += n;
  }
  return out + static_cast<char>(128);
}

}  // namespace

std::string PdfSheet::Write(const std::string& title) {
  const double width = kPaperWidth * kPointsPerInch, length = kPaperLength * kPointsPerInch;
  const double dotX = kPointsPerInch / model_.dpiX, dotY = kPointsPerInch / model_.dpiY;
  PdfWriter pdf;
  // Reserving the numbers first lets the catalog and each page refer to the page tree, which is
  // written last.
  int catalog = pdf.Reserve(), pages = pdf.Reserve(), font = pdf.Reserve(), info = pdf.Reserve();
  pdf.Object(catalog, "<</Type /Catalog /Pages " + PdfWriter::Ref(pages) + ">>");
  pdf.Object(font, "<</Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding>>");
  pdf.Object(info, "<</Title " + TextString(title) + " /Creator (atlas16)>>");
  std::string kids;
  for (Page& page : pages_) {
    int pageObject = pdf.Reserve(), contents = pdf.Reserve();
    std::string content, resources = "/Font <</F1 " + PdfWriter::Ref(font) + ">>";
    if (!page.dots.empty()) {
      int image = pdf.Reserve();
      const int rows = model_.grid.pageLength;
      // An image mask normally paints its 0 samples; the reversed Decode makes the 1 bits ink.
      pdf.Stream(image,
                 "/Type /XObject /Subtype /Image /Width " + std::to_string(model_.paperWidth) +
                     " /Height " + std::to_string(rows) +
                     " /ImageMask true /BitsPerComponent 1 /Decode [1 0] /Filter /RunLengthDecode",
                 RunLength(page.dots, model_.paperWidth, rows, stride_));
      std::vector<uint8_t>().swap(page.dots);
      resources += " /XObject <</Im1 " + PdfWriter::Ref(image) + ">>";
      // The image's first row at the top of the paper, one sample a dot.
      content += "q " + Number(model_.paperWidth * dotX) + " 0 0 " + Number(rows * dotY) + " 0 " +
                 Number(length - rows * dotY) + " cm /Im1 Do Q\n";
    }
    if (!page.runs.empty()) content += "BT\n/F1 1 Tf\n";
    for (const Run& run : page.runs) {
      // The font is selected at size 1, so the text matrix carries the real size. Across, a cell
      // of 24 dots at 240 dots per inch is 7.2 points, and divided by 0.6 that asks for a 12 point
      // font.
      double size = kCharHeight * run.grid.scaleY * dotY;
      // PDF measures upwards from the bottom of the paper, so the distance from the top is taken
      // from its length.
      double baseline = length - (run.y + kCharAscent * run.grid.scaleY) * dotY;
      content += Number(run.grid.cellWidth * dotX / kCourierAdvance) + " 0 0 " + Number(size) +
                 " " + Number(run.x * dotX) + " " + Number(baseline) + " Tm " +
                 LiteralString(run.text) + " Tj\n";
    }
    // Text is opened and closed under the same condition, so BT and ET stay paired and a page
    // without runs has neither.
    if (!page.runs.empty()) content += "ET\n";
    pdf.Stream(contents, "", content);
    pdf.Object(pageObject, "<</Type /Page /Parent " + PdfWriter::Ref(pages) + " /MediaBox [0 0 " +
                               Number(width) + " " + Number(length) + "] /Resources <<" +
                               resources + ">> /Contents " + PdfWriter::Ref(contents) + ">>");
    kids += PdfWriter::Ref(pageObject) + " ";
  }
  // Written after the loop, when kids names every page in order.
  pdf.Object(pages,
             "<</Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + ">>");
  return pdf.End(catalog, info);
}
