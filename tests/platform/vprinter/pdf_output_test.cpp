// The files of a pdf:DIR port and the port mappings that make a virtual printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vprinter/pdf_folder.h"
#include "platform/vprinter/virtual_printer.h"
#include "support/run_program.h"
#include "support/run_tool.h"

namespace {

class PdfOutputTest : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, so the tests do not see each other's files.
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(PdfOutputTest, FolderTakesEachJobAsANewFile) {
  PdfFolder folder(dir_.string());
  EXPECT_EQ(folder.Check(), DeviceState::Ready);
  for (const char* title : {"United States", "United States", "../Ohio/Iowa", ""}) {
    // A title used before gets a number instead of replacing the first file. Slashes become
    // underscores, and the empty title and the one that begins with dots get the program's name in
    // front.
    EXPECT_EQ(folder.Deliver("%PDF", title), DeviceState::Ready);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    names.push_back(e.path().filename().string());
  }
  // A directory is listed in no fixed order. Sorted by bytes, '-' comes before '.', which puts the
  // numbered file first.
  std::sort(names.begin(), names.end());
  // Nothing leaves the folder: a title's slashes stay in the name.
  EXPECT_EQ(names, (std::vector<std::string>{"United States-2.pdf", "United States.pdf",
                                             "atlas16.._Ohio_Iowa.pdf", "atlas16.pdf"}));
  EXPECT_EQ(ReadWholeFile(dir_ / "United States-2.pdf"), "%PDF");

  // A missing folder is reported and not created, and a plain file of that name does not pass for
  // a folder.
  EXPECT_EQ(PdfFolder((dir_ / "missing").string()).Check(), DeviceState::NotReady);
  WriteWholeFile(dir_ / "file", "");
  EXPECT_EQ(PdfFolder((dir_ / "file").string()).Check(), DeviceState::NotReady);
}

TEST_F(PdfOutputTest, PortMappings) {
  struct Case {
    const char* mapping;
    bool virtualPrinter;
  } cases[] = {
      {"printer", true},   {"printer:PDF", true}, {"pdf:/tmp", true},  {"pdf:", false},
      {"/dev/lp0", false}, {"printers", false},   {"lpt1.prn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapping);
    // A null result means the mapping is no virtual printer: "printers" only begins like one, and
    // "pdf:" names no folder.
    EXPECT_EQ(MakeVirtualPrinter(c.mapping) != nullptr, c.virtualPrinter);
  }
}

}  // namespace
