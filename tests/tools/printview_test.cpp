// The print preview, run as a program on small printer files: text in the kit's font, dots one
// pixel each, the format told from the bytes or by --format, and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/png_screenshot.h"
#include "support/golden.h"
#include "support/run_tool.h"

namespace {

const std::string kTool = std::string(ATLAS16_TOOLS_DIR) + "/atlas16-printview";

// Returns the tool's exit status; its output is handed back only when the caller passes a string
// for it.
int PrintView(const std::string& args, std::string* output = nullptr) {
  ToolRun run = RunTool(kTool + " " + args);
  if (output) *output = run.output;
  return run.status;
}

std::string Path(const std::string& name) {
  // The tests share these names in gtest's temporary folder, so a test writes the input it needs
  // instead of relying on one left by another.
  return testing::TempDir() + "/printview-" + name;
}

void Write(const std::string& path, const std::string& bytes) {
  // Binary mode keeps control bytes and line ends exactly as the sample gives them.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Text on the first line, then graphics, then text again, as a print job sends them.
const struct Sample {
  // Also names the sample's files and, after "printview-", its golden picture, so renaming a
  // sample means renaming its reference.
  const char* name;
  // Graphics data holds zero bytes, so those pieces are built with an explicit length; a bare
  // literal would end at the first zero. In the epson sample the count bytes 06 00 announce the
  // six columns 00 ff 81 81 ff 00. Its text is split after \x1b because the following 2 is a hex
  // digit and would be read as part of the escape.
  std::string bytes;
} kSamples[] = {
    {"epson",
     "Map 1\r\n\x1b"
     "2\x18\x1bJ\x10" +
         std::string("\x1bZ\x06\0\0\xff\x81\x81\xff\0", 10) + "\r\nThe end\r\n\f"},
    {"laserjet", "\x1b&l6D\x1b&k0SMap 1\r\n\x1b*t300R\x1b*r1A" +
                     std::string("\x1b*b2W\xf0\x0f", 8) + std::string("\x1b*b2W\x0f\xf0", 8) +
                     "\x1b*rB\r\nThe end\r\n\f"},
    {"thinkjet", "\x1b*r1280S\x1b*rA\r\n\n" + std::string("\x1b*b3W\0\xff\x81", 8) +
                     std::string("\x1b*b3W\0\x81\xff", 8) + "\x1b*rB\r\nThe end\r\n\f"},
};

TEST(PrintView, RendersEachPrinter) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    Write(Path(std::string(s.name) + ".prn"), s.bytes);
    std::string out;
    ASSERT_EQ(
        PrintView(Path(std::string(s.name) + ".prn") + " " + Path(std::string(s.name) + ".png"),
                  &out),
        0)
        << out;
    ExpectMatchesGolden(Path(std::string(s.name) + ".png"), "tools",
                        std::string("printview-") + s.name);
  }
}

// --format overrides what the bytes say: PCL read as dot-matrix output shows its escape
// sequences' letters as text.
TEST(PrintView, FormatOption) {
  // Index 1 is the laserjet sample here and in the refusals, so the order of kSamples matters.
  const Sample& laser = kSamples[1];
  Write(Path("l.prn"), laser.bytes);
  ASSERT_EQ(PrintView(Path("l.prn") + " " + Path("auto.png")), 0);
  ASSERT_EQ(PrintView(Path("l.prn") + " " + Path("laser.png") + " --format laserjet"), 0);
  ASSERT_EQ(PrintView(Path("l.prn") + " " + Path("as-epson.png") + " --format epson"), 0);
  std::vector<uint32_t> a, b, c;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(ReadPng(Path("auto.png"), &a, &w, &h, &error)) << error;
  ASSERT_TRUE(ReadPng(Path("laser.png"), &b, &w, &h, &error)) << error;
  ASSERT_TRUE(ReadPng(Path("as-epson.png"), &c, &w, &h, &error)) << error;
  // Equal pixels show that the bytes alone led to the same format as the explicit option; the
  // differing picture shows that the option wins for the same input.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(PrintView, Refusals) {
  const struct {
    const char* name;
    std::string args;
    int status;
    const char* says;
  } cases[] = {
      {"no arguments", "", 2, "usage:"},
      {"one file", Path("x.prn"), 2, "usage:"},
      {"unknown format", Path("l.prn") + " " + Path("x.png") + " --format dot", 2,
       "unknown format dot"},
      {"missing file", Path("missing.prn") + " " + Path("x.png"), 1, "No such file"},
      {"a picture named for another kind", Path("l.prn") + " " + Path("x.bmp"), 2,
       "must end in .png or .pdf"},
      {"unwritable picture", Path("l.prn") + " /nonexistent/x.png", 1, "/nonexistent/x.png"},
  };
  // A readable input makes the cases that name it fail for their own reason and not for a missing
  // file.
  Write(Path("l.prn"), kSamples[1].bytes);
  // A picture left by an earlier run would spoil the last check, that a refused name creates no
  // file.
  std::filesystem::remove(Path("x.bmp"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_EQ(PrintView(c.args, &out), c.status);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
}

}  // namespace
