// TIFF and PCX files read back by independent readers: libtiff's tiffinfo, ImageMagick and
// netpbm.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/kit/palette.h"
#include "print_fixture.h"
#include "script/image_commands.h"
#include "support/outside.h"
#include "support/ppm.h"

namespace printtest {
namespace {

// A file that cannot be opened gives an empty string, which the caller's size check then catches.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ImageFiles : public PrintTest {};

TEST_F(ImageFiles, TiffReadByTiffinfoAndImageMagick) {
  NEED_FROM_OUTSIDE(HaveTool("tiffinfo") && HaveTool("convert"),
                    "libtiff-tools or imagemagick missing");
  std::vector<uint8_t> picture = testpic::MapLike();
  ShowPicture(picture);
  // Sixteen levels fill the 4-bit samples checked below. The map has to be built before WriteTiff,
  // which is handed only the sink, and the pixel loop reads the same greyOfColour.
  BuildGreyMap(16, GreyTable(GreyOutput::Tiff, 1));
  Sink sink;
  ASSERT_EQ(WriteTiff(&sink, SinkWrite), 0);
  auto tif = TempPath("map.tif");
  WriteFile(tif, sink.bytes);

  ToolRun info = RunTool("tiffinfo " + tif.string());
  EXPECT_EQ(info.status, 0) << info.output;
  // The 336 rows are screen rows 14 to 349.
  EXPECT_NE(info.output.find("Image Width: 640 Image Length: 336"), std::string::npos)
      << info.output;
  EXPECT_NE(info.output.find("Bits/Sample: 4"), std::string::npos) << info.output;
  // Only the private tags may draw warnings.
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    // Leaving off the first letter finds both "Error" and "error"; "arning" below works the same
    // way.
    EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    if (line.find("arning") != std::string::npos) {
      EXPECT_NE(line.find("tag 3284"), std::string::npos) << line;
    }
  }

  auto raw = TempPath("map.gray");
  ToolRun conv = RunTool("convert " + tif.string() + " -depth 8 gray:" + raw.string());
  ASSERT_EQ(conv.status, 0) << conv.output;
  std::string grey = ReadBytes(raw);
  // The raw output has no header, just one byte per pixel, so the size must be exact before the
  // loop indexes it.
  ASSERT_EQ(grey.size(), 640u * 336u);
  for (int y = 14; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Samples run the other way from grey levels, 15 being white, and 8 bits widen them by 255 /
      // 15 = 17. Level 0 gives sample 15 and byte 255; level 13 gives sample 2 and byte 34.
      int sample = 15 - greyOfColour[picture[y * 640 + x]];
      ASSERT_EQ(static_cast<uint8_t>(grey[(y - 14) * 640 + x]), sample * 17) << x << "," << y;
    }
  }
}

// The palette of the last image, not the power-on one, gives the colours.
TEST_F(ImageFiles, PcxReadByNetpbmAndImageMagick) {
  std::vector<uint8_t> picture = testpic::MapLike();
  ShowPicture(picture);
  // As 11 is odd, the 16 values all differ within 0 to 63 (colour 5 gets 60, colour 6 wraps to 7),
  // so a mixed-up colour index shows.
  for (int i = 0; i < 16; ++i) shownPalette[i] = static_cast<int16_t>((i * 11 + 5) & 0x3F);
  Sink sink;
  ASSERT_EQ(WritePcx(&sink, SinkWrite), 0);
  auto pcx = TempPath("map.pcx");
  WriteFile(pcx, sink.bytes);

  const struct {
    const char* tool;
    std::string command;
  } readers[] = {
      {"pcxtoppm", "pcxtoppm " + pcx.string()},
      {"convert", "convert " + pcx.string() + " -depth 8 ppm:-"},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.tool);
    NEED_FROM_OUTSIDE(HaveTool(r.tool), r.tool << " missing (scripts/install-deps.sh installs it)");
    FILE* p = popen((r.command + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string bytes;
    char buf[65536];
    // Reads to the end of the output before pclose, as the tool could not finish writing to a full
    // pipe.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) bytes.append(buf, n);
    // A nonzero status also covers a reader that failed after writing part of the picture.
    ASSERT_EQ(pclose(p), 0);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadPpm(bytes, &w, &h, &px));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 336);
    for (int y = 14; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The mask keeps the 24 colour bits that a PPM pixel can hold.
        uint32_t expected =
            EgaColorRgb(static_cast<uint8_t>(shownPalette[picture[y * 640 + x]])) & 0xFFFFFF;
        ASSERT_EQ(px[(y - 14) * 640 + x], expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace printtest
