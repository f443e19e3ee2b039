// Screenshots: a 4-bit palette PNG of the screen as shown, its display aspect in pHYs, read back by
// walking the file's chunks rather than through libpng.
#include "platform/png_screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/temp_tree.h"
#include "platform/ega/planes.h"
#include "platform/kit/kit.h"
#include "support/unprivileged.h"

namespace {

// Each byte is widened to uint32_t before its shift; a byte of 0x80 or more shifted by 24 as a
// plain int would run into the sign bit.
uint32_t BigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Chunk type -> data of its first occurrence.
std::map<std::string, std::vector<uint8_t>> Chunks(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, std::vector<uint8_t>> chunks;
  // The walk starts past the 8-byte PNG signature. A chunk is a 4-byte length, a 4-byte type, the
  // data and a 4-byte CRC, hence 12 bytes beside the data; the CRC is stepped over, not checked.
  for (size_t at = 8; at + 12 <= file.size();) {
    uint32_t length = BigEndian(&file[at]);
    // A chunk that claims more data than the file holds ends the walk. Its type is then missing
    // from the map, and the size checks in the test fail on the empty vector that operator[]
    // makes.
    if (at + 12 + length > file.size()) break;
    std::string type(file.begin() + at + 4, file.begin() + at + 8);
    chunks.emplace(type,
                   std::vector<uint8_t>(file.begin() + at + 8, file.begin() + at + 8 + length));
    at += 12 + length;
  }
  return chunks;
}

class Screenshot : public ::testing::Test {
 protected:
  TempTree tree_;
  // Initialised from tree_, so it has to stay declared after it.
  std::filesystem::path dir_ = tree_.Root();
};

TEST_F(Screenshot, PalettePngOfTheShownScreenWithItsAspect) {
  struct Case {
    int16_t device;
    uint32_t across, down;  // pHYs: 3 * width to 4 * height, in lowest terms
  };
  // At 640 x 350 the aspect is 1920 to 1400, or 48 to 35; at 640 x 480 it is 1920 to 1920, or 1 to
  // 1.
  for (Case c : {Case{0x0230, 48, 35}, Case{0x0232, 1, 1}}) {
    SCOPED_TRACE(c.device);
    ASSERT_EQ(InitGrafix(static_cast<int16_t>(-c.device)), 0);
    // Entry 6 holds 20, so a file that stored pen numbers as colours would not pass the pixel
    // checks.
    const int16_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    WritePalette(0, 15, palette);
    PenNormal();
    PenColor(6);
    Rect r;
    SetRect(&r, 10, 20, 29, 24);
    PaintRect(&r);
    ShowCursor();  // the pointer is never in a screenshot
    // Puts the pointer's hot spot on a painted pixel that is read back below, where a captured
    // pointer would show.
    MoveCursor(12, 21);

    std::string path = (dir_ / "shot.png").string();
    std::string error;
    ASSERT_TRUE(WriteScreenshot(path, &error)) << error;
    auto chunks = Chunks(path);
    ASSERT_EQ(chunks["IHDR"].size(), 13u);
    const EgaGeometry& g = EgaMode();
    EXPECT_EQ(BigEndian(&chunks["IHDR"][0]), static_cast<uint32_t>(g.width));
    EXPECT_EQ(BigEndian(&chunks["IHDR"][4]), static_cast<uint32_t>(g.height));
    EXPECT_EQ(chunks["IHDR"][8], 4);  // bit depth
    EXPECT_EQ(chunks["IHDR"][9], 3);  // colour type: palette
    // Sixteen entries of three bytes.
    ASSERT_EQ(chunks["PLTE"].size(), 48u);
    ASSERT_EQ(chunks["pHYs"].size(), 9u);
    EXPECT_EQ(BigEndian(&chunks["pHYs"][0]), c.across);
    EXPECT_EQ(BigEndian(&chunks["pHYs"][4]), c.down);
    EXPECT_EQ(chunks["pHYs"][8], 0);  // no unit: an aspect only

    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(path, &pixels, &w, &h, &error)) << error;
    EXPECT_EQ(pixels[21 * w + 12], 0xFF000000u | EgaColorRgb(20));
    // Rectangles include their right and bottom edges: column 29 and row 24 are painted, column 30
    // is background.
    EXPECT_EQ(pixels[21 * w + 30], 0xFF000000u);
    EXPECT_EQ(pixels[24 * w + 29], 0xFF000000u | EgaColorRgb(20));
    HideCursor();
  }
}

TEST_F(Screenshot, UnwritablePlaceIsAMessage) {
  ASSERT_EQ(InitGrafix(-0x0230), 0);
  std::filesystem::path readOnly = dir_ / "ro";
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(readOnly, std::filesystem::perms(0555));
  // The folder above must stay passable for other users, or the second path would fail before it
  // reaches the read-only folder.
  std::filesystem::permissions(dir_, std::filesystem::perms(0755));
  Unprivileged user;
  ASSERT_TRUE(user.ok());
  for (std::filesystem::path path : {dir_ / "missing" / "a.png", readOnly / "a.png"}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(WriteScreenshot(path.string(), &error));
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

}  // namespace
