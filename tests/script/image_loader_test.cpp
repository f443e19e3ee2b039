// The image loader's messages and statuses, and bad images: whatever goes wrong, the screen, the
// palettes and the labels stay as they were.
#include "script/image_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "image/image_decode.h"
#include "image_fixture.h"
#include "support/text_buffer.h"
#include "support/unprivileged.h"

namespace image_test {
namespace {

class ImageLoaderTest : public ImageTest {};

TEST_F(ImageLoaderTest, FilesThatCannotBeRead) {
  Image("usa.map");
  std::filesystem::create_directory(dir_ + "/dir.map");
  ASSERT_EQ(std::system((std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo a " + dir_ + "/maps.zoo " +
                         dir_ + "/usa.map >/dev/null")
                            .c_str()),
            0);
  // The message text is a std::string because it contains dir_, which is known only at run time.
  struct Case {
    const char* name;
    const char* spath;  // null: SPATH empty, APATH is the scratch directory
    const char* file;
    std::string messages;
  } cases[] = {
      {"not found along SPATH", "", "ohio.map",
       "ohio.map: No such file or directory\n        SPATH = \"" + dir_ + "\";\n"},
      {"not found along APATH", nullptr, "ohio.map",
       "ohio.map: No such file or directory\n        APath = \"" + dir_ + "\";\n"},
      {"a directory is not found", "", "dir.map",
       "dir.map: No such file or directory\n        SPATH = \"" + dir_ + "\";\n"},
      {"a device is not a file", "/dev", "null", "null: not a file\n"},
      {"an archive member is read from loose files only", "", "maps\\usa.map",
       dir_ + "\\maps.zoo(usa.map): No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextReset();
    // SPATH is emptied in each round so that the previous case's path cannot carry over. A null
    // spath leaves it empty, "" stands for the scratch directory, and other text such as "/dev" is
    // used as it is.
    SPATH[0] = '\0';
    snprintf(APATH, kPathListSize, "%s", dir_.c_str());
    if (c.spath) snprintf(SPATH, kPathListSize, "%s", *c.spath ? c.spath : dir_.c_str());
    Shown before = Now();
    EXPECT_EQ(LoadImageFile(c.file, offscreenBitmap), -1);
    EXPECT_EQ(BufferText(), c.messages);
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(ImageLoaderTest, AFileThatCannotBeOpened) {
  Image("usa.map");
  ASSERT_EQ(chmod((dir_ + "/usa.map").c_str(), 0), 0);
  // The directory must stay searchable, so that the refusal comes from the file's own mode 0 and
  // not from the path to it.
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  // Root may open a file whatever its mode bits say, so the load has to run without root's rights;
  // where they cannot be dropped, the test is skipped.
  Unprivileged user;
  if (!user.ok()) GTEST_SKIP() << "cannot give up root's rights";
  EXPECT_EQ(LoadImageFile("usa.map", offscreenBitmap), -1);
  EXPECT_EQ(BufferText(), dir_ + "\\usa.map: Permission denied\n");
}

TEST_F(ImageLoaderTest, TheImagePaletteComesFromTheHeader) {
  Image("usa.map");
  Image("raw.map", kMapPalette, "--raw");
  Port other;
  InitPort(&other);
  SetPort(&other);
  // The raw image goes first and leaves 0x00 in entry 0, so the 0x80 seen afterwards must come
  // from the packed file.
  ASSERT_EQ(LoadImageFile("raw.map", offscreenBitmap), 0);
  EXPECT_EQ(imagePalette[0], 0x00);
  ASSERT_EQ(LoadImageFile("usa.map", offscreenBitmap), 0);
  EXPECT_EQ(imagePalette[0], 0x80) << "the packed flag is kept";
  // Entry 0 is left out of the comparison because it carries the packed flag as well.
  for (int i = 1; i < kPaletteSize; ++i) EXPECT_EQ(imagePalette[i], kMapPalette[i]);
  EXPECT_EQ(CurrentPort(), &other);
  EXPECT_EQ(BufferText(), "");
  // other is a local variable, so the fixture's port must be current again before it goes out of
  // scope.
  SetPort(&port_);
}

// loadg of a bad image: its status and message, and nothing else changes.
class BadImageTest : public ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    good_ = Image("good.map");
    ASSERT_EQ(Run(LoadgCommand, {"loadg", "good.map"}), 0);
    AddLabel("Ohio", 10, 20, 30, 40);
    paletteSet = false;
    // The shown palette differs from the image's, so a palette load would show.
    WritePalette(0, 15, std::array<int16_t, 16>{}.data());
  }

  // Goes through the loadg command, so the command's message is checked along with the loader's
  // status. The snapshot is taken after the buffer is reset and just before the load, so a
  // difference can only come from the refused image.
  void ExpectRefused(const Bytes& file, int16_t status, const char* what) {
    SCOPED_TRACE(what);
    Write("bad.map", file);
    TextReset();
    Shown before = Now();
    EXPECT_EQ(Run(LoadgCommand, {"loadg", "bad.map"}), status);
    EXPECT_EQ(BufferText(), "bad.map: not loaded (status=" + std::to_string(status) + ")\n");
    EXPECT_EQ(Now(), before);
  }

  Bytes good_;
};

TEST_F(BadImageTest, TruncatedFiles) {
  // Bytes 16 and 17 hold the number of tree words, low byte first: 0x05 and 0x01 give 261 words.
  // The tree starts at byte 18 with two bytes a word, so the first plane record would then be at
  // 18 + 522 = 540.
  size_t treeWords = good_[16] | good_[17] << 8;
  size_t planes = 18 + 2 * treeWords;
  // Every cut in the header and the tree, and around each plane record's length word.
  std::vector<size_t> cuts;
  for (size_t n = 0; n <= planes; ++n) cuts.push_back(n);
  // A plane record is a two-byte length and that many data bytes. For a record at 540 with length
  // 100 the cuts are 541 (half the length word), 542 (no data), 543 (one data byte) and 641 (one
  // byte short of the next record at 642).
  for (size_t at = planes, k = 0; k < 4; ++k) {
    for (size_t n : {at + 1, at + 2, at + 3}) cuts.push_back(n);
    at += 2 + (good_[at] | good_[at + 1] << 8);
    cuts.push_back(at - 1);
  }
  for (size_t n : cuts) {
    ExpectRefused(Bytes(good_.begin(), good_.begin() + n), 1, std::to_string(n).c_str());
  }
  Bytes raw = Image("raw.map", kMapPalette, "--raw");
  ExpectRefused(Bytes(raw.begin(), raw.end() - 1), 1, "raw, one byte short");
}

TEST_F(BadImageTest, DamagedFiles) {
  struct Case {
    const char* name;
    // The bytes replace those at this offset without changing the file's size, so the expected
    // status is 2 for bad data, not 1 for a short file. In the first case 0xC0 is the packed flag
    // 0x80 with bit 6 (0x40) added.
    size_t offset;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"byte 0 bit 6", 0, {0xC0}},
      {"byte 1 bit 6", 1, {0x41}},
      {"byte 2 bit 7", 2, {0x82}},
      {"a leaf as the root", 18, {0x41, 0x10}},
  };
  for (const Case& c : cases) {
    Bytes file = good_;
    std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + c.offset);
    ExpectRefused(file, 2, c.name);
  }
  Bytes inner = good_;
  size_t treeWords = good_[16] | good_[17] << 8;
  // The word count in bytes 16 and 17 is kept, so a tree of the same length is read, but it has no
  // leaf to end a code.
  std::fill(inner.begin() + 18, inner.begin() + 18 + 2 * treeWords, 0);
  ExpectRefused(inner, 2, "a tree of only inner nodes");
}

TEST_F(BadImageTest, NoMemoryToDecodeInto) {
  Write("bad.map", good_);
  Shown before = Now();
  // The image itself is good and the next allocation fails, so memory is the one thing that can
  // stop this load.
  DosFailAllocation(1);
  EXPECT_EQ(Run(LoadgCommand, {"loadg", "bad.map"}), kImageNoScratch);
  EXPECT_EQ(BufferText(), "bad.map: Not enough memory\n");
  EXPECT_EQ(Now(), before);

  // A low-resolution screen's planes are too small for a map image.
  TextReset();
  Bitmap* small = MakeBitMap(640, 200);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(LoadImageFile("bad.map", small), kImageNoScratch);
  EXPECT_EQ(BufferText(), "bad.map: Not enough memory\n");
  // Here the four planes share one block, which starts at plane 3's first row, so it is freed
  // once. It goes before the row tables because its address is read from one of them.
  DosFree(small->rowTable[3][0]);
  for (auto* t : small->rowTable) DosFree(t);
  DosFree(small);
}

TEST_F(ImageLoaderTest, LargerScreensShowTheMapInTheTopLeftCorner) {
  Image("map.map");
  Bitmap* normal = offscreenBitmap;
  ASSERT_EQ(LoadImageFile("map.map", normal), 0);
  std::vector<Bytes> want;
  for (int p = 0; p < kImagePlanes; ++p) {
    want.emplace_back(normal->rowTable[p][0], normal->rowTable[p][0] + kImagePlaneSize);
  }

  Bitmap* large = MakeBitMap(1024, 768);  // planes of their own, 128 bytes a row
  ASSERT_NE(large, nullptr);
  // The fill makes bytes that the loader skips visible: outside the map the screen must be cleared
  // to 0, not merely left alone.
  for (int p = 0; p < kImagePlanes; ++p) memset(large->rowTable[p][0], 0xA5, 128 * 768);
  ASSERT_EQ(LoadImageFile("map.map", large), 0);
  for (int p = 0; p < kImagePlanes; ++p) {
    SCOPED_TRACE(p);
    for (int r = 0; r < 768; ++r) {
      const uint8_t* row = large->rowTable[p][r];
      Bytes got(row, row + 128);
      Bytes expected(128, 0);
      // A map row is 80 bytes, so row 2 comes from bytes 160 to 239 of the saved plane. The other
      // 48 bytes of the 128-byte row stay 0, as do whole rows from kImageRows down.
      if (r < kImageRows) std::copy_n(want[p].begin() + r * 80, 80, expected.begin());
      ASSERT_EQ(got, expected) << "row " << r;
    }
    // Unlike the small bitmap's, each plane here is a block of its own, freed before the row table
    // that points to it.
    DosFree(large->rowTable[p][0]);
    DosFree(large->rowTable[p]);
  }
  DosFree(large);
}

}  // namespace
}  // namespace image_test
