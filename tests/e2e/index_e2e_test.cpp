#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/golden.h"
#include "support/run_program.h"

namespace {

class IndexE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

// Layout B (-i) has the cell Se; typing "Sea" points at it and Enter shows Se.idx with the
// pointer on Seaside, the first entry that begins with it. Leaving the index window and its title
// closes it.
TEST_F(IndexE2eTest, TypedNameFoundInItsCell) {
  WriteWholeFile(dir_ / "Se.idx",
                 "Seaside Oregon OR\r\nSeattle Washington WA\r\nSebring Florida FL\r\n"
                 "Sedalia Missouri MO\r\nSelma Alabama AL\r\n");
  WriteWholeFile(dir_ / "events.txt",
                 "key Enter\nwait 400\n"
                 "move 110 7\nmove 400 200\nscreenshot closed.png\n"
                 "move 110 7\ntype Sea\nkey Enter\nwait 2\nscreenshot found.png\n");
  ProgramRun run = RunProgram({"--headless", "--events", "events.txt", "-i"}, dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectMatchesGolden(dir_ / "closed.png", "e2e", "menubar");
  ExpectMatchesGolden(dir_ / "found.png", "e2e", "index-found");
}

}  // namespace
