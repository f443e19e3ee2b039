// Printing through the virtual printer to a real print service: a cupsd of the test's own
// whose queue writes each job's PDF into a folder. The PDF's dots are compared with
// atlas16-printview's picture of the same job written to a file, and its text read back.
#include <gtest/gtest.h>

#include "platform/bios/printer.h"
#include "platform/png_screenshot.h"
#include "support/demo_atlas.h"
#include "support/golden.h"
#include "support/print_dialog.h"
#include "support/private_cupsd.h"

namespace {

struct PortCase {
  const char* name;
  int format;                        // in the Format list
  int dest;                          // in the Destination list
  std::vector<std::string> printer;  // the port as the virtual printer
  std::vector<std::string> file;     // the same port into job.prn
  int dpiX, dpiY;
};

void PrintTo(const PortCase& c, std::ostream* os) {
  *os << c.name;
}

// LPT1 needs no option where the host has no parallel port: it is the virtual printer on the
// default destination.
std::vector<std::string> DefaultLpt1() {
  if (HostHasPrinterPort(0)) return {"--lpt", "1=printer"};
  return {};
}

const PortCase kCases[] = {
    {"EpsonOnLpt1", 0, 0, DefaultLpt1(), {"--lpt", "1=job.prn"}, 240, 216},
    {"LaserJetOnCom1", 1, 4, {"--com", "1=printer:PDF"}, {"--com", "1=job.prn"}, 300, 300},
};

// Ink of a picture: black pixels, the picture's size.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> black;
  bool At(int x, int y) const {
    return x < width && y < height && black[static_cast<size_t>(y) * width + x];
  }
};

Ink ReadInk(const std::string& png) {
  Ink ink;
  std::vector<uint32_t> px;
  std::string error;
  EXPECT_TRUE(ReadPng(png, &px, &ink.width, &ink.height, &error)) << png << ": " << error;
  for (uint32_t p : px) ink.black.push_back((p & 0xFF) < 0x80);
  return ink;
}

class VirtualPrinterTest : public DemoAtlasTest {
 protected:
  void SetUp() override {
    DemoAtlasTest::SetUp();
    if (IsSkipped()) return;
    if (!HaveTool("pdftoppm") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    std::string why;
    if (!cupsd_.Start(&why)) GTEST_SKIP() << "no print service of our own: " << why;
  }
  void TearDown() override {
    cupsd_.Stop();
    DemoAtlasTest::TearDown();
  }

  ProgramRun Print(const print_dialog::Choices& choices, const std::vector<std::string>& options,
                   const std::string& after = "") {
    return Tour(print_dialog::PrintScript(choices) + after, options, {cupsd_.ServerEnv()});
  }

  // The service's jobs so far.
  std::string Queue() { return cupsd_.Admin("lpstat -W all -o").output; }

  PrivateCupsd cupsd_;
};

class VirtualPrinterPortTest : public VirtualPrinterTest,
                               public ::testing::WithParamInterface<PortCase> {};

TEST_P(VirtualPrinterPortTest, MapAndTextReachTheQueueAsPdf) {
  const PortCase& c = GetParam();
  print_dialog::Choices map{true, false, c.format, c.dest};
  ASSERT_EQ(Print(map, c.printer).status, 0);
  ASSERT_EQ(Print(map, c.file).status, 0);
  print_dialog::Choices mapAndText{true, true, c.format, c.dest};
  ASSERT_EQ(Print(mapAndText, c.printer).status, 0);
  std::vector<std::filesystem::path> jobs = cupsd_.Jobs(2);
  ASSERT_EQ(jobs.size(), 2u) << "one job per Print";

  // The map's dots, as the printer's page at its resolution, equal the preview's.
  std::string preview = (dir_ / "preview.png").string();
  ToolRun view = RunTool(std::string(ATLAS16_TOOLS_DIR) + "/atlas16-printview " +
                         (dir_ / "job.prn").string() + " " + preview);
  ASSERT_EQ(view.status, 0) << view.output;
  std::string page = (dir_ / "page").string();
  ToolRun render = RunTool("pdftoppm -gray -png -singlefile -rx " + std::to_string(c.dpiX) +
                           " -ry " + std::to_string(c.dpiY) + " " + jobs[0].string() + " " + page);
  ASSERT_EQ(render.status, 0) << render.output;
  Ink want = ReadInk(preview), got = ReadInk(page + ".png");
  EXPECT_EQ(got.width, c.dpiX * 17 / 2) << "letter paper";
  EXPECT_EQ(got.height, c.dpiY * 11);
  size_t differ = 0, dots = 0;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      differ += got.At(x, y) != want.At(x, y);
      dots += want.At(x, y);
    }
  }
  EXPECT_GT(dots, 100000u);
  EXPECT_EQ(differ, 0u) << "of " << dots << " dots";

  // The text item and the credits are text of the document; the job is named after the map.
  ToolRun text = RunTool("pdftotext " + jobs[1].string() + " -");
  EXPECT_NE(text.output.find("The United States"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Printed with atlas16"), std::string::npos) << text.output;
  std::filesystem::path title = jobs[1];
  EXPECT_EQ(ReadWholeFile(title.replace_extension(".title")), "United States");
}

INSTANTIATE_TEST_SUITE_P(Ports, VirtualPrinterPortTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A queue that does not print and a service that is not there both leave the port not ready:
// the Retry/Cancel alert comes up, and the job goes nowhere.
TEST_F(VirtualPrinterTest, StoppedQueueAndNoServiceGiveTheAlert) {
  print_dialog::Choices epson{true, false, 0, 0};
  std::vector<std::string> lpt1{"--lpt", "1=printer"};
  ASSERT_EQ(cupsd_.Admin(std::string("cupsdisable ") + PrivateCupsd::kQueue).status, 0);
  ASSERT_EQ(Print(epson, lpt1, "screenshot stopped.png\n").status, 0);
  ExpectMatchesGolden(dir_ / "stopped.png", "e2e", "vprinter-lpt1-not-ready");
  EXPECT_EQ(Queue(), "");

  std::vector<std::string> nowhere{"CUPS_SERVER=" + (dir_ / "no-service").string()};
  ASSERT_EQ(Tour(print_dialog::PrintScript(epson) + "screenshot gone.png\n", lpt1, nowhere).status,
            0);
  ExpectMatchesGolden(dir_ / "gone.png", "e2e", "vprinter-lpt1-not-ready");
}

}  // namespace
