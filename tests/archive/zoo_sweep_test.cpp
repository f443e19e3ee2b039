// Damaged archives: every extraction ends in one of the statuses, within the extraction
// buffers, and a status that says the member is unusable comes with its message.
#include <gtest/gtest.h>

#include "archive/extract_buffers.h"
#include "archive/zoo.h"
#include "archive_fixture.h"
#include "state/workbufs.h"
#include "support/sweep.h"
#include "text_capture.h"

namespace {

using archive_test::Bytes;

// Both ways of packing, and a member whose name only a wildcard finds.
class ZooSweepTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    archive_test::EnsureWorkBuffers();
    archive_test::MakeArchive(path_,
                              {{"a.txt", archive_test::SampleText(2000, 5)},
                               {"b.txt", archive_test::ToBytes("bravo\n")},
                               {"noise.bin", archive_test::RandomBytes(600)}},
                              GetParam());
    file_ = archive_test::ReadFile(path_);
    ASSERT_FALSE(file_.empty());
  }

  void Extract(const Bytes& bytes, const std::string&) {
    archive_test::WriteFile(path_, bytes);
    for (const char* member : {"a.txt", "noise.bin", "*.b?n"}) {
      SCOPED_TRACE(member);
      ClearCapturedText();
      int16_t status = ZooExtract(path_.c_str(), member);
      EXPECT_TRUE(status == kZooOk || status == kZooFailed || status == kZooUnusable ||
                  status == kZooShortData || status == kZooBadMethod || status == kZooNotFound)
          << status;
      if (status > 0) {
        EXPECT_NE(CapturedText(), "") << "status " << status << " without a message";
      }
      EXPECT_LE(extractCountC, kWorkBufCSize);
    }
  }
  auto Reader() {
    return [this](const Bytes& b, const std::string& what) { Extract(b, what); };
  }

  archive_test::TempDir dir_;
  std::string path_ = dir_ / "t.zoo";
  Bytes file_;
};

TEST_P(ZooSweepTest, EveryTruncation) {
  sweep::Truncations(file_, Reader());
}

TEST_P(ZooSweepTest, DamageToOnePercent) {
  sweep::Damage(file_, Reader());
}

INSTANTIATE_TEST_SUITE_P(Packing, ZooSweepTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "stored" : "packed"; });

}  // namespace
