// A print job out of memory, one allocation at a time: the choice pool, the dialog's Window and
// Hotspots, the output file and the halftone set-up each fail in turn. A job that fails says
// so (no partial output reported as success), and every job leaves the screen as it was, no
// Window, no current Hotspot and no halftone behind; the run with no failure prints in full.
// LeakSanitizer, in the sanitizer build, checks that a failed run keeps nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "print/halftone.h"
#include "print/output_name.h"
#include "print/print_job.h"
#include "print_job_fixture.h"
#include "support/watched_backend.h"

namespace {

class PrintOutOfMemoryTest : public PrintTest {
 protected:
  static void Choose(int16_t format) {
    Option("FORMAT").value = format;
    Option("SELECT").value = kGraf;
    Option("TEXT").value = kNoText;
    Option("DEST").value = kDestDisk;
  }

  // Runs the job and clicks Go; returns the job's result, and what is in the file the dialog
  // named (the name follows the format), if it opened.
  int16_t Job(std::string* printed) {
    int16_t r = 1;
    RunWithScript("key g\nkey Enter\n", [&] { r = RunPrintJob(); });
    std::string name = outputName;
    printed->clear();
    if (name.rfind("C:\\", 0) == 0) {
      *printed = tree_.Read(name.substr(3));
      std::filesystem::remove(tree_.Path(name.substr(3)));
    }
    return r;
  }

  static bool HalftoneFreed() {
    for (auto& row : halftoneRows) {
      if (row[0] || row[1]) return false;
    }
    return halftoneLevels == 0;
  }
};

TEST_F(PrintOutOfMemoryTest, EachAllocationOfAJobMayFail) {
  struct Case {
    const char* name;
    int16_t format;
  } cases[] = {
      {"LaserJet", kFormatHp300},
      {"ThinkJet", kFormatThinkJet},
      {"dot matrix", kFormatIbm},
  };
  std::vector<uint8_t> screen = ScreenCopy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPrintSettings();
    Choose(c.format);
    std::string expected;
    ASSERT_EQ(Job(&expected), 0);
    ASSERT_FALSE(expected.empty());
    int failures = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
      ASSERT_LT(n, 500) << "the job never ran without a failure";
      ResetPrintSettings();  // the choice pool too
      Choose(c.format);
      AlertLog::Install();
      std::string printed;
      DosFailAllocation(n);
      int16_t r = Job(&printed);
      bool failed = !DosAllocationFailurePending();
      DosFailAllocation(0);
      EXPECT_EQ(windowList, nullptr);
      EXPECT_EQ(curHotspot, nullptr);
      EXPECT_TRUE(HalftoneFreed());
      EXPECT_TRUE(ScreenCopy() == screen) << "the screen was not put back";
      if (n == 1) {
        EXPECT_EQ(r, -1) << "without the choice pool no dialog opens";
        EXPECT_EQ(choicePool, nullptr);
        EXPECT_TRUE(AlertLog::messages.empty());
      }
      if (!failed) {
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(printed == expected) << "the job did not print in full";
        break;
      }
      ++failures;
      // A job that reports success printed all of it.
      if (r == 0) {
        EXPECT_TRUE(printed == expected) << "a job reported as done is not whole";
      }
    }
    EXPECT_GT(failures, 10) << "the job allocates less than it should";
  }
}

TEST_F(PrintOutOfMemoryTest, HalftoneSetUpReleasesWhatItBuilt) {
  struct Case {
    const char* name;
    int16_t (*setup)();
    int16_t levels, rows;
  } cases[] = {
      {"LaserJet", SetupHalftoneLaser, 14, 4},
      {"ThinkJet", SetupHalftoneThinkJet, 8, 1},
      {"dot matrix", SetupHalftoneDotMatrix, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 1; n <= 2 * c.rows; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
      DosFailAllocation(n);
      EXPECT_EQ(c.setup(), -1);
      EXPECT_FALSE(DosAllocationFailurePending());
      EXPECT_TRUE(HalftoneFreed());
    }
    DosFailAllocation(0);
    ASSERT_EQ(c.setup(), 0);
    EXPECT_EQ(halftoneLevels, c.levels);
    EXPECT_EQ(cellRows, c.rows);
    FreeHalftone();
  }
}

}  // namespace
