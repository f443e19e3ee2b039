// Printing the demo atlas's U.S. map and a text as a user does it: the Print title, choices in
// the Print Options dialog, Go. Each format once, to a disk file or to a port mapped to a file,
// and each output read back by an independent reader or decoded by atlas16-printview.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "support/demo_atlas.h"
#include "support/golden.h"
#include "support/outside.h"
#include "support/ppm.h"
#include "support/print_dialog.h"
#include "support/run_tool.h"

namespace {

constexpr int kCaptureTop = 14;  // the first screen row below the menu bar

enum class Reader { PrintView, Tiff, Pcx, None };

struct FormatCase {
  const char* name;
  int format;  // in the Format list; 1, HP LaserJet II, is the default
  bool graphics;
  bool text;  // the first text item of the map, "Country"
  int dest;   // in the Destination list; 8, Disk, is the default
  std::vector<std::string> options;
  const char* output;
  Reader reader;
  int lineDots;  // the width of a printer's line: 8 inches, or the ThinkJet's 1280 dots
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

const FormatCase kCases[] = {
    {"Epson", 0, true, true, 0, {"--lpt", "1=lpt1.prn"}, "lpt1.prn", Reader::PrintView, 1920},
    {"LaserJet", 1, true, true, 8, {}, "USA.HPL", Reader::PrintView, 2400},
    {"ThinkJet", 2, true, true, 4, {"--com", "1=com1.prn"}, "com1.prn", Reader::PrintView, 1280},
    {"Tiff", 3, true, false, 8, {}, "USA.TIF", Reader::Tiff, 0},
    {"Pcx", 4, true, false, 8, {}, "USA.PCX", Reader::Pcx, 0},
    {"Ascii", 5, false, true, 8, {}, "USA.OUT", Reader::None, 0},
    {"WordProcessor", 6, false, true, 8, {}, "USA.TXT", Reader::None, 0},
};

std::string PrintScript(const FormatCase& c) {
  return print_dialog::PrintScript({c.graphics, c.text, c.format, c.dest},
                                   "screenshot screen.png\n");
}

class PrintFormatsTest : public DemoAtlasTest, public ::testing::WithParamInterface<FormatCase> {
 protected:
  // The screen below the menu bar, as the run showed it before printing.
  std::vector<uint32_t> Picture() {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(ReadPng((dir_ / "screen.png").string(), &px, &w, &h, &error)) << error;
    if (w != 640 || h != 350) return {};
    px.erase(px.begin(), px.begin() + 640 * kCaptureTop);
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
  }

  void CheckPrintView(const FormatCase& c) {
    std::string png = (dir_ / "preview.png").string();
    ToolRun view = RunTool(std::string(ATLAS16_TOOLS_DIR) + "/atlas16-printview " +
                           (dir_ / c.output).string() + " " + png);
    ASSERT_EQ(view.status, 0) << view.output;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(ReadPng(png, &px, &w, &h, &error)) << error;
    // Nothing prints past the line, and the picture and the text lines fill most of it.
    EXPECT_LE(w, c.lineDots);
    EXPECT_GT(w, c.lineDots * 3 / 4);
    ExpectMatchesGolden(png, "e2e", std::string("print-") + c.name);
  }

  void CheckTiff(const FormatCase& c) {
    NEED_FROM_OUTSIDE(HaveTool("tiffinfo") && HaveTool("convert"),
                      "libtiff-tools or imagemagick missing");
    std::string tif = (dir_ / c.output).string();
    ToolRun info = RunTool("tiffinfo " + tif);
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("Image Width: 640 Image Length: 336"), std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("Bits/Sample: 4"), std::string::npos) << info.output;
    EXPECT_EQ(info.output.find("rror"), std::string::npos) << info.output;
    std::string raw = (dir_ / "grey.raw").string();
    ToolRun conv = RunTool("convert " + tif + " -depth 8 gray:" + raw);
    ASSERT_EQ(conv.status, 0) << conv.output;
    std::string grey = ReadWholeFile(raw);
    std::vector<uint32_t> screen = Picture();
    ASSERT_EQ(grey.size(), screen.size());
    // Each screen colour prints as one grey; black stays black, and the map keeps its shades.
    std::map<uint32_t, uint8_t> greyOf;
    for (size_t i = 0; i < screen.size(); ++i) {
      auto [it, added] = greyOf.emplace(screen[i], static_cast<uint8_t>(grey[i]));
      ASSERT_EQ(it->second, static_cast<uint8_t>(grey[i])) << "pixel " << i;
    }
    EXPECT_EQ(greyOf[0x000000], 0);
    std::set<uint8_t> shades;
    for (const auto& [rgb, g] : greyOf) shades.insert(g);
    EXPECT_GE(shades.size(), 5u);
  }

  void CheckPcx(const FormatCase& c) {
    NEED_FROM_OUTSIDE(HaveTool("convert"), "imagemagick missing");
    std::string ppm = (dir_ / "pcx.ppm").string();
    ToolRun conv = RunTool("convert " + (dir_ / c.output).string() + " -depth 8 ppm:" + ppm);
    ASSERT_EQ(conv.status, 0) << conv.output;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadPpm(ReadWholeFile(ppm), &w, &h, &px));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 336);
    EXPECT_TRUE(px == Picture()) << "the PCX's colours differ from the screen's";
  }

  // The text part: the item's title, lines within 79 columns that end in CR LF, the credit
  // lines on a paged format, and the form feed that ends a page.
  void CheckText(const FormatCase& c, const std::string& out) {
    size_t title = out.find("The United States");
    ASSERT_NE(title, std::string::npos);
    std::string text = out.substr(out.rfind('\n', title) + 1);
    bool paged = c.format != 6;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (lines.eof()) break;
      if (line.empty()) continue;  // a port's blank line, at column 0 already
      EXPECT_EQ(line.back(), '\r') << line;
      line.pop_back();
      EXPECT_LT(line.size(), 80u) << line;  // the 80th column would wrap on some printers
    }
    EXPECT_EQ(text.find("Printed with atlas16") != std::string::npos, paged);
    EXPECT_EQ(text.find("GeoNames (CC BY 4.0)") != std::string::npos, paged);
    EXPECT_EQ(text.back() == '\f', paged);
  }
};

TEST_P(PrintFormatsTest, MapAndTextThroughTheDialog) {
  const FormatCase& c = GetParam();
  ProgramRun run = Tour(PrintScript(c), c.options);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string out = ReadWholeFile(dir_ / c.output);
  ASSERT_FALSE(out.empty()) << c.output << " not written";
  if (c.text) CheckText(c, out);
  switch (c.reader) {
    case Reader::PrintView:
      CheckPrintView(c);
      break;
    case Reader::Tiff:
      CheckTiff(c);
      break;
    case Reader::Pcx:
      CheckPcx(c);
      break;
    case Reader::None:
      EXPECT_EQ(out.find('\x1b'), std::string::npos) << "printer codes in a text format";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintFormatsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
