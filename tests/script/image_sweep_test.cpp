// Damaged map images shown with loadg: each ends in status 0 or in a failure with its message,
// and a failure leaves the screen, the palettes and the labels as they were.
#include <gtest/gtest.h>

#include "image/image_decode.h"
#include "script/command.h"
#include "script/image_fixture.h"
#include "support/sweep.h"
#include "support/text_buffer.h"

namespace {

using image_test::Bytes;

class ImageSweepTest : public image_test::ImageTest {
 protected:
  // Shows the bytes as in.map over the map that the fixture put up first.
  void Show(const Bytes& bytes, const std::string&) {
    Write("in.map", bytes);
    image_test::Shown before = Now();
    TextReset();
    int16_t status = DoCommand("loadg in.map");
    if (status == 0) {
      DoCommand("loadg good.map");
      return;
    }
    EXPECT_TRUE(status == kImageShortRead || status == kImageBadData) << status;
    EXPECT_EQ(BufferText(), "in.map: not loaded (status=" + std::to_string(status) + ")\n");
    EXPECT_TRUE(Now() == before) << "a failed load changed what is shown";
  }
  auto Reader() {
    return [this](const Bytes& b, const std::string& what) { Show(b, what); };
  }
  void PutUpMap(const Bytes& file) {
    Write("good.map", file);
    ASSERT_EQ(DoCommand("loadg good.map"), 0);
    AddLabel("Ohio", 100, 100, 200, 130);
  }
};

TEST_F(ImageSweepTest, PackedImage) {
  Bytes file = Image("packed.map");
  PutUpMap(file);
  sweep::Truncations(file, Reader());
  sweep::Damage(file, Reader());
}

TEST_F(ImageSweepTest, RawImage) {
  Bytes file = Image("raw.map", image_test::kMapPalette, "--raw");
  PutUpMap(file);
  sweep::Truncations(file, Reader(), 997);
  sweep::Damage(file, Reader(), 200);
}

}  // namespace
