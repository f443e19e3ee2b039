// The image converter, run as a program: PNG to map image to PNG, info, refusals.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/map_picture.h"
#include "support/run_tool.h"

namespace {

const std::string kTool = std::string(ATLAS16_TOOLS_DIR) + "/img/atlas16-img";

ToolRun Tool(const std::string& args) {
  return RunTool(kTool + " " + args);
}

// px holds one palette index a byte whatever the depth in the file, and palette holds 0xRRGGBB;
// bitDepth is the depth in the file itself.
struct Indexed {
  int bitDepth = 0;
  std::vector<uint8_t> px;
  std::vector<uint32_t> palette;
};

// Returns false for a PNG that is not indexed, and for one libpng gives up on: its errors jump
// back to the setjmp below, whose branch frees the structs and closes the file.
bool ReadIndexedPng(const std::string& path, Indexed* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  // Read before png_read_update_info, after which the unpacked depth of 8 would be reported
  // instead of the 4 a test expects.
  out->bitDepth = png_get_bit_depth(png, info);
  png_set_packing(png);
  png_read_update_info(png, info);
  int w = static_cast<int>(png_get_image_width(png, info));
  int h = static_cast<int>(png_get_image_height(png, info));
  out->px.assign(static_cast<size_t>(w) * h, 0);
  // RGB rows take three bytes a pixel and would run past rows of w bytes, so only indexed pictures
  // are read.
  for (int y = 0; indexed && y < h; ++y) png_read_row(png, out->px.data() + y * w, nullptr);
  png_colorp colors;
  int count = 0;
  // The colours belong to info and are copied out before the structs are destroyed.
  if (indexed) png_get_PLTE(png, info, &colors, &count);
  for (int i = 0; i < count; ++i) {
    out->palette.push_back(colors[i].red << 16 | colors[i].green << 8 | colors[i].blue);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  fclose(f);
  return indexed;
}

bool WriteRgbPng(const std::string& path, const std::vector<uint32_t>& rgb, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes;
  for (uint32_t c : rgb) bytes.insert(bytes.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  // The two zeros ask for no conversion to 8 bits and for rows without padding.
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
}

class ImgTool : public testing::Test {
 protected:
  // The tests share one directory, so each uses file names of its own.
  std::string Path(const std::string& name) { return testing::TempDir() + "/img-" + name; }
};

// The power-on colours in another order, so a palette that is lost shows.
std::array<uint32_t, 16> Shuffled() {
  std::array<uint32_t, 16> rgb;
  // 5 has no factor in common with 16, so the sixteen steps reach each colour once: 3, 8, 13, 2
  // and so on.
  for (int i = 0; i < 16; ++i) rgb[i] = testpic::kEgaRgb[(i * 5 + 3) % 16];
  return rgb;
}

TEST_F(ImgTool, IndexedRoundTripIsExact) {
  std::vector<uint8_t> px = testpic::MapLike();
  ASSERT_TRUE(testpic::WriteIndexedPng(Path("in.png"), px, Shuffled()));
  for (const char* raw : {"", " --raw"}) {
    SCOPED_TRACE(*raw ? "raw" : "packed");
    ASSERT_EQ(Tool("encode " + Path("in.png") + " " + Path("a.map") + raw).status, 0);
    ToolRun decode = Tool("decode " + Path("a.map") + " " + Path("out.png"));
    ASSERT_EQ(decode.status, 0) << decode.output;
    Indexed out;
    ASSERT_TRUE(ReadIndexedPng(Path("out.png"), &out));
    EXPECT_EQ(out.bitDepth, 4);
    EXPECT_EQ(out.px, px);
    std::array<uint32_t, 16> want = Shuffled();
    EXPECT_EQ(out.palette, std::vector<uint32_t>(want.begin(), want.end()));
  }
}

TEST_F(ImgTool, RgbPicturesKeepTheDefaultColoursIndices) {
  std::vector<uint8_t> px = testpic::MapLike();
  std::vector<uint32_t> rgb;
  for (uint8_t i : px) rgb.push_back(testpic::kEgaRgb[i]);
  ASSERT_TRUE(WriteRgbPng(Path("rgb.png"), rgb, testpic::kWidth, testpic::kHeight));
  ASSERT_EQ(Tool("encode " + Path("rgb.png") + " " + Path("rgb.map")).status, 0);
  ASSERT_EQ(Tool("decode " + Path("rgb.map") + " " + Path("rgb-out.png")).status, 0);
  Indexed out;
  ASSERT_TRUE(ReadIndexedPng(Path("rgb-out.png"), &out));
  for (size_t i = 0; i < px.size(); ++i) {
    // Compares colours through the written palette, not indices, and stops at the first wrong
    // pixel.
    ASSERT_EQ(out.palette[out.px[i]], rgb[i]) << i;
  }
  // White stays at 15 and black at 0, where the menus draw.
  EXPECT_EQ(out.palette[15], 0xFFFFFF);
  EXPECT_EQ(out.palette[0], 0x000000);
}

TEST_F(ImgTool, InfoListsTheRecords) {
  std::vector<uint8_t> px = testpic::MapLike();
  ASSERT_TRUE(testpic::WriteIndexedPng(Path("info.png"), px, testpic::kEgaRgb));
  ASSERT_EQ(Tool("encode " + Path("info.png") + " " + Path("info.map")).status, 0);
  ToolRun info = Tool("info " + Path("info.map"));
  ASSERT_EQ(info.status, 0) << info.output;

  // The matches point into info.output, so info must not be assigned again until the last use of
  // m.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info.output, m,
                                std::regex("^palette: 00 01 02 03 04 05 14 07 38 39 3a 3b 3c 3d "
                                           "3e 3f\ncompressed: yes\ntree: (\\d+) words\n")))
      << info.output;
  // Adds the file up from what info printed: 16 bytes of header, 2 bytes ahead of the tree, 2 for
  // each tree word, and for each plane 2 bytes besides its data.
  size_t size = 16 + 2 + 2 * std::stoul(m[1]);
  for (const char* plane : {"0", "2", "1", "3"}) {
    ASSERT_TRUE(std::regex_search(info.output, m,
                                  std::regex(std::string("plane ") + plane + ": (\\d+) bytes\n")))
        << plane;
    size += 2 + std::stoul(m[1]);
  }
  EXPECT_EQ(size, std::filesystem::file_size(Path("info.map")));
  EXPECT_NE(info.output.find("status: 0\n"), std::string::npos);

  ASSERT_EQ(Tool("encode " + Path("info.png") + " " + Path("info.raw") + " --raw").status, 0);
  info = Tool("info " + Path("info.raw"));
  EXPECT_NE(info.output.find("compressed: no\nplane 0: 28000 bytes\n"), std::string::npos);
  // Raw planes have nothing extra ahead of them: 16 + 4 * 28000 = 112016.
  EXPECT_EQ(std::filesystem::file_size(Path("info.raw")), 112016u);
}

TEST_F(ImgTool, NoisePacksWorseThanRawSoIsWrittenRaw) {
  std::vector<uint8_t> px(testpic::kWidth * testpic::kHeight);
  uint32_t seed = 7;
  // The generator keeps its full 32 bits in seed and the pixel takes the top four, 0 to 15, as the
  // low bits of such a generator repeat after a few steps. From seed 7 the first pixel is 12.
  for (uint8_t& p : px) p = (seed = seed * 1103515245u + 12345u) >> 28;
  ASSERT_TRUE(testpic::WriteIndexedPng(Path("noise.png"), px, testpic::kEgaRgb));
  ToolRun encode = Tool("encode " + Path("noise.png") + " " + Path("noise.map"));
  ASSERT_EQ(encode.status, 0);
  EXPECT_NE(encode.output.find("written raw"), std::string::npos) << encode.output;
  // This is the size of a raw file, though --raw was not given.
  EXPECT_EQ(std::filesystem::file_size(Path("noise.map")), 112016u);
  ASSERT_EQ(Tool("decode " + Path("noise.map") + " " + Path("noise-out.png")).status, 0);
  Indexed out;
  ASSERT_TRUE(ReadIndexedPng(Path("noise-out.png"), &out));
  EXPECT_EQ(out.px, px);
}

TEST_F(ImgTool, Refusals) {
  std::vector<uint8_t> small(320 * 200, 1);
  ASSERT_TRUE(testpic::WriteIndexedPng(Path("small.png"), small, testpic::kEgaRgb, 320, 200));
  std::array<uint32_t, 16> odd = testpic::kEgaRgb;
  // EGA levels are 00, 55, AA and FF, so a blue of A9 is one off and has no palette value.
  odd[1] = 0x0000A9;
  ASSERT_TRUE(testpic::WriteIndexedPng(Path("odd.png"), testpic::MapLike(), odd));
  std::vector<uint32_t> many(testpic::kWidth * testpic::kHeight);
  // i % 17 gives the sixteen default colours and then, at 16, a pure red. Red alone would be a
  // valid EGA colour; it is refused as the seventeenth.
  for (size_t i = 0; i < many.size(); ++i)
    many[i] = i % 17 < 16 ? testpic::kEgaRgb[i % 17] : 0xFF0000;
  ASSERT_TRUE(WriteRgbPng(Path("many.png"), many, testpic::kWidth, testpic::kHeight));
  FILE* f = fopen(Path("bad.map").c_str(), "wb");
  // A header with nothing after it. The length is given because the bytes contain zeros, where a
  // string function would stop.
  fwrite("\x40\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 1, 16, f);
  fclose(f);

  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"encode " + Path("small.png") + " " + Path("x.map"), "320 x 200 pixels"},
      {"encode " + Path("odd.png") + " " + Path("x.map"), "palette entry 1 (#0000a9)"},
      {"encode " + Path("many.png") + " " + Path("x.map"), "more than 16 colours"},
      {"encode " + Path("missing.png") + " " + Path("x.map"), "No such file"},
      {"decode " + Path("bad.map") + " " + Path("x.png"), "not loaded (status=2)"},
      {"info " + Path("bad.map"), "status: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // Missing arguments exit with 2, apart from the 1 of a file that is refused.
  EXPECT_EQ(Tool("encode").status, 2);
}

}  // namespace
