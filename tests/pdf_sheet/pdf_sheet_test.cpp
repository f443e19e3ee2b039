// The virtual printer's documents, built once with each writer (cairo's and our own): pages as
// the printer cuts them, dots where the printer puts them, text as text, and a sound file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/vprinter/pdf_sheet.h"
#include "platform/vprinter/print_decode.h"
#include "support/run_program.h"
#include "support/run_tool.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

std::string Document(const std::string& stream, const std::string& title) {
  std::vector<uint8_t> bytes = Bytes(stream);
  PrintFormat format = DetectFormat(bytes);
  PdfSheet sheet(ModelOf(format));
  int end = DecodePrint(format, bytes, &sheet);
  return sheet.Finish(end, title);
}

// The dots a stream puts on the paper, as the decoder hands them out.
class DotRecord : public PrintSheet {
 public:
  DotRecord(int width, int height)
      : width_(width), height_(height), ink_(static_cast<size_t>(width) * height) {}
  // A dot off the paper is dropped without complaint, since graphics that cross the right edge may
  // hand in such dots and the rendered page cannot show them.
  void Dot(int x, int y) override {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) ink_[Index(x, y)] = true;
  }
  void Char(uint8_t, int, int, const TextGrid&) override {}
  bool At(int x, int y) const { return x < width_ && y < height_ && ink_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<bool> ink_;
};

// A picture pdftoppm made: one byte of gray a pixel.
struct Gray {
  int width = 0, height = 0;
  std::string pixels;
};

Gray ReadPgm(const std::filesystem::path& file) {
  Gray g;
  std::string all = ReadWholeFile(file);
  int maxval = 0, used = 0;
  // %n stores how many characters were read but is not counted in the result, hence 3. A header
  // that does not match leaves pixels empty, which fails the caller's size checks.
  if (sscanf(all.c_str(), "P5 %d %d %d%n", &g.width, &g.height, &maxval, &used) != 3) return g;
  // Exactly one whitespace byte precedes the pixels; skipping more could eat pixels whose value
  // happens to be a whitespace character.
  g.pixels = all.substr(static_cast<size_t>(used) + 1);
  return g;
}

class PdfSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext") || !HaveTool("pdftoppm"))
      GTEST_SKIP() << "poppler-utils missing";
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The document as a file, after checking that its cross-reference table finds every object
  // and that qpdf, where installed, finds nothing wrong with it.
  std::string Save(const std::string& pdf) {
    std::string file = (dir_ / "doc.pdf").string();
    WriteWholeFile(file, pdf);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    size_t start = pdf.rfind("startxref\n");
    EXPECT_NE(start, std::string::npos);
    if (start == std::string::npos) return file;
    size_t xref = std::stoul(pdf.substr(start + 10));
    EXPECT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    int first = 0, count = 0;
    EXPECT_EQ(sscanf(pdf.c_str() + xref, "xref %d %d", &first, &count), 2);
    size_t entries = pdf.find('\n', pdf.find('\n', xref) + 1) + 1;
    // Entry 0 heads the free list, so the check starts at 1. Entry i is taken for object i, which
    // needs a table beginning at object 0.
    for (int i = 1; i < count; ++i) {
      // An entry is 20 bytes: ten digits of offset, a space, five of generation, a space, the
      // letter n or f at index 17, and two bytes of line end. Object 3 is thus read from entries +
      // 60.
      std::string entry = pdf.substr(entries + static_cast<size_t>(i) * 20, 20);
      if (entry[17] != 'n') continue;  // a free entry: cairo's may have some
      size_t offset = std::stoul(entry);
      std::string obj = std::to_string(i) + " 0 obj";
      EXPECT_EQ(pdf.compare(offset, obj.size(), obj), 0) << "object " << i;
    }
    if (HaveTool("qpdf")) {
      ToolRun check = RunTool("qpdf --check " + file);
      EXPECT_EQ(check.status, 0) << check.output;
    }
    return file;
  }

  std::filesystem::path dir_;
};

TEST_F(PdfSheetTest, PagesAndText) {
  // The 66 extra line feeds put Iowa 67 lines below Ohio, on a second page; 85 characters split
  // into 80 and 5. The literal breaks off after \x87 because a hex escape takes in every hex digit
  // that follows, and the "a" of "ao" is one.
  struct Case {
    const char* name;
    std::string stream;
    int pages;
    std::string text;  // pdftotext's reading: pages end in a form feed
    std::string title = "Ohio";
  } cases[] = {
      {"nothing: one blank sheet", "", 1, "\f"},
      {"a final form feed ends the last page", "Ohio\r\n\f", 1, "Ohio\n\n\f"},
      {"form feeds cut pages", "Ohio\r\n\fIowa\r\n\f", 2, "Ohio\n\n\fIowa\n\n\f"},
      {"text past the page's end", "Ohio\r\n" + std::string(66, '\n') + "Iowa", 2,
       "Ohio\n\n\fIowa\n\n\f"},
      {"the dot-matrix printer goes on in the next line after 80 characters",
       std::string(85, 'x') + "\r\n\f", 1, std::string(80, 'x') + "\n" + "xxxxx\n\n\f"},
      {"a LaserJet stream, code page 437, a title with an accent",
       "\x1b&l6D\x1b&k0SCura\x87"
       "ao (A\\B)\r\n\f",
       1, "Curaçao (A\\B)\n\n\f", "Curaçao"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Document(c.stream, c.title);
    ASSERT_FALSE(pdf.empty());
    std::string file = Save(pdf);
    std::string info = RunTool("pdfinfo " + file).output;
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Title:           " + c.title + "\n"), std::string::npos) << info;
    EXPECT_EQ(RunTool("pdftotext " + file + " -").output, c.text);
  }
}

// Graphics of each printer, crossing a page's end and the paper's right edge: every page
// rendered at the printer's resolution shows exactly the decoded dots.
TEST_F(PdfSheetTest, DotsWhereThePrinterPutsThem) {
  std::string epson;
  // One feed command carries a single byte, at most 255, so the distance is summed: 9 * 255 + 70 =
  // 2365.
  for (int i = 0; i < 9; ++i) epson += "\x1b\x4a\xff";
  epson += "\x1bJ\x46";  // 2365 dot rows down: the columns cross into the second page
  // The count goes low byte first: 600 is 0x258, sent as 0x58 0x02. One data byte follows for each
  // column, and the cast keeps the pattern's low eight bits.
  auto columns = [](int n, int seed) {
    std::string s = "\x1bZ";
    s += static_cast<char>(n & 0xFF);
    s += static_cast<char>(n >> 8);
    for (int i = 0; i < n; ++i) s += static_cast<char>((i * seed) ^ (i >> 3));
    return s;
  };
  epson += columns(600, 37) + "\r\x1bJ\x20" + columns(2100, 11) + "\r\n\f";

  // Each row names its byte count first, so the data may hold any value, even ESC. With seed 29,
  // row 1 starts with 1 * 29 ^ 1 = 28.
  auto raster = [](int rows, int bytes, int seed) {
    std::string s;
    for (int y = 0; y < rows; ++y) {
      s += "\x1b*b" + std::to_string(bytes) + "W";
      for (int i = 0; i < bytes; ++i) s += static_cast<char>((i + y) * seed ^ y);
    }
    return s;
  };
  // 320 bytes make 2560 dots a row, while letter paper at 300 dots an inch is 2550 wide: the last
  // ten cross the right edge.
  std::string laserJet = "\x1b*t300R\x1b*r0A" + raster(200, 320, 29) + "\x1b*rB\f";
  std::string thinkJet = "\x1b*rA" + raster(150, 210, 13) + "\x1b*rB\f";

  struct Case {
    const char* name;
    std::string stream;
    int pages;
  } cases[] = {{"Epson", epson, 2}, {"LaserJet", laserJet, 1}, {"ThinkJet", thinkJet, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = Bytes(c.stream);
    const PrinterModel& model = ModelOf(DetectFormat(bytes));
    int length = model.grid.pageLength;
    // The pages lie one below the other in a single record, so row y of page 2 is found at length
    // + y.
    DotRecord record(model.paperWidth, c.pages * length);
    DecodePrint(DetectFormat(bytes), bytes, &record);
    std::string file = Save(Document(c.stream, "Dots"));
    for (int page = 1; page <= c.pages; ++page) {
      std::string out = (dir_ / "page").string();
      // -singlefile keeps the page number out of the name, so each page overwrites page.pgm. Both
      // resolutions are passed because they may differ.
      ToolRun render = RunTool("pdftoppm -gray -singlefile -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " -rx " + std::to_string(model.dpiX) +
                               " -ry " + std::to_string(model.dpiY) + " " + file + " " + out);
      ASSERT_EQ(render.status, 0) << render.output;
      EXPECT_EQ(render.output, "") << "poppler read the file without complaint";
      Gray got = ReadPgm(out + ".pgm");
      ASSERT_EQ(got.width, model.dpiX * 17 / 2) << "letter paper";
      ASSERT_EQ(got.height, model.dpiY * 11);
      ASSERT_EQ(got.pixels.size(), static_cast<size_t>(got.width) * got.height);
      size_t differ = 0, dots = 0;
      for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
          bool want = record.At(x, (page - 1) * length + y);
          // Low gray is dark. Without the cast a signed char would make white, 0xFF, count as -1
          // and so as ink.
          bool ink =
              static_cast<uint8_t>(got.pixels[static_cast<size_t>(y) * got.width + x]) < 0x80;
          differ += want != ink;
          dots += want;
        }
      }
      // A blank page would match a blank record perfectly, so a floor on the dots keeps the
      // comparison below from passing on nothing.
      EXPECT_GT(dots, 1000u) << "page " << page;
      EXPECT_EQ(differ, 0u) << "page " << page << ": of " << dots << " dots";
    }
  }
}

}  // namespace
