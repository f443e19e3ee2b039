// Damaged PNG input to the image converter: each read ends in a refusal with its reason, or in
// a picture that the map image encoder and the decoder carry through unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "map_decode.h"
#include "map_encode.h"
#include "png_picture.h"
#include "support/map_picture.h"
#include "support/sweep.h"

namespace {

using sweep::Bytes;

// SetUp writes one good indexed PNG and keeps its bytes in file_; the sweeps then call Read
// through Reader with altered copies, and Read overwrites the same path with them.
class PngSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testpic::WriteIndexedPng(path_, testpic::MapLike(), testpic::kEgaRgb));
    std::ifstream in(path_, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file_.empty());
  }
  void TearDown() override { std::filesystem::remove(path_); }

  void Read(const Bytes& bytes, const std::string&) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadPicturePng opens it.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Picture picture;
    std::string error;
    if (!ReadPicturePng(path_, &picture, &error)) {
      EXPECT_NE(error, "") << "a refusal without a reason";
      return;
    }
    // Counts the pictures that were read, so that EveryTruncation can demand none.
    ++taken_;
    std::string note;
    Picture back;
    ASSERT_EQ(DecodeMapImage(EncodeMapImage(picture, Packing::Packed, &note), &back), 0);
    EXPECT_TRUE(back.pixels == picture.pixels && back.palette == picture.palette);
  }
  auto Reader() {
    return [this](const Bytes& b, const std::string& what) { Read(b, what); };
  }

  // The process id keeps test processes that run side by side from overwriting each other's file.
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("atlas16-png-sweep-" + std::to_string(getpid()) + ".png"))
                          .string();
  Bytes file_;
  int taken_ = 0;
};

TEST_F(PngSweepTest, EveryTruncation) {
  sweep::Truncations(file_, Reader(), 97);
  EXPECT_EQ(taken_, 0) << "a cut picture was taken";
}

// Damaged bytes may still form a readable picture, so taken_ is not checked here; Read's round
// trip is the test for those.
TEST_F(PngSweepTest, DamageToOnePercent) {
  sweep::Damage(file_, Reader(), 300);
}

}  // namespace
