// The virtual printer's documents: pages as the printer cuts them, text as text, and the files
// of a pdf:DIR port.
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

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

class PdfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // pdfinfo's and pdftotext's reading of a document.
  std::string Info(const std::string& pdf, const char* tool) {
    std::filesystem::path file = dir_ / "doc.pdf";
    WriteWholeFile(file, pdf);
    return RunTool(std::string(tool) + " " + file.string() + (tool[3] == 't' ? " -" : "")).output;
  }

  std::filesystem::path dir_;
};

TEST_F(PdfOutputTest, PagesAndText) {
  if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  struct Case {
    const char* name;
    std::string stream;
    int pages;
    std::string text;  // pdftotext's reading: pages end in a form feed
  } cases[] = {
      {"nothing: one blank sheet", "", 1, "\f"},
      {"a final form feed ends the last page", "Ohio\r\n\f", 1, "Ohio\n\n\f"},
      {"form feeds cut pages", "Ohio\r\n\fIowa\r\n\f", 2, "Ohio\n\n\fIowa\n\n\f"},
      {"text past the page's end", "Ohio\r\n" + std::string(66, '\n') + "Iowa", 2,
       "Ohio\n\n\fIowa\n\n\f"},
      {"the dot-matrix printer goes on in the next line after 80 characters",
       std::string(85, 'x') + "\r\n\f", 1, std::string(80, 'x') + "\n" + "xxxxx\n\n\f"},
      {"a LaserJet stream, code page 437",
       "\x1b&l6D\x1b&k0SCura\x87"
       "ao\r\n\f",
       1, "Curaçao\n\n\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = JobToPdf(Bytes(c.stream), "Ohio");
    ASSERT_FALSE(pdf.empty());
    std::string info = Info(pdf, "pdfinfo");
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Title:           Ohio\n"), std::string::npos) << info;
    EXPECT_EQ(Info(pdf, "pdftotext"), c.text);
  }
}

TEST_F(PdfOutputTest, FolderTakesEachJobAsANewFile) {
  PdfFolder folder(dir_.string());
  EXPECT_EQ(folder.Check(), DeviceState::Ready);
  for (const char* title : {"United States", "United States", "../Ohio/Iowa", ""}) {
    EXPECT_EQ(folder.Deliver("%PDF", title), DeviceState::Ready);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Nothing leaves the folder: a title's slashes stay in the name.
  EXPECT_EQ(names, (std::vector<std::string>{"United States-2.pdf", "United States.pdf",
                                             "atlas16.._Ohio_Iowa.pdf", "atlas16.pdf"}));
  EXPECT_EQ(ReadWholeFile(dir_ / "United States-2.pdf"), "%PDF");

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
    EXPECT_EQ(MakeVirtualPrinter(c.mapping) != nullptr, c.virtualPrinter);
  }
}

}  // namespace
