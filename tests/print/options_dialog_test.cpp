#include "print/options_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "print/output_name.h"
#include "print_job_fixture.h"
#include "support/golden.h"
#include "support/watched_backend.h"
#include "ui/dialog_fixture.h"

namespace {

// With no text items the dialog is 450 x 135 at 94,107. Value fields start at x 214; their rows
// span y 123-136 (Graphics), 137-150 (Text), 151-164 (Format), 165-178 (Destination) and
// 179-192 (Filename). Go spans 463..527 and Cancel 375..455, rows 206..233.
constexpr int kValueX = 220;
constexpr int kGraphicsY = 129;
constexpr int kTextY = 143;
constexpr int kFormatY = 157;
constexpr int kDestY = 171;
constexpr int kFilenameY = 185;

std::vector<int> Corners(const Rect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// The names of the Hotspots of an open option list: the choices that can be picked.
std::string OfferedChoices() {
  std::string names;
  for (Window* w = windowList; w; w = w->next) {
    if (strncmp(w->name, "SubOption", kWindowNameLength) != 0) continue;
    char name[kHotspotNameLength + 1];
    for (Hotspot* h = w->hotspots; h; h = h->next) names += std::string(HotspotName(h, name)) + " ";
  }
  return names;
}

class OptionsDialogTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
  }

  // Runs the dialog over a script; returns its result. look runs before each poll.
  int16_t Dialog(const std::string& script, std::function<void()> look = {}) {
    int16_t result = 1;
    RunWithScript(
        script, [&] { result = PrintOptionsDialog(); }, std::move(look));
    EXPECT_EQ(windowList, nullptr);
    EXPECT_EQ(curHotspot, nullptr);
    return result;
  }

  // The lists offered while the script runs, one entry each time the offer changes.
  std::vector<std::string> Offers(const std::string& script) {
    std::vector<std::string> offers;
    Dialog(script, [&] {
      std::string now = OfferedChoices();
      if (!now.empty() && (offers.empty() || offers.back() != now)) offers.push_back(now);
    });
    return offers;
  }

  static std::string Click(int x, int y) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
};

TEST_F(OptionsDialogTest, LayoutAndLook) {
  Rect frame{};
  std::vector<std::vector<int>> spots;
  std::string fileName;
  bool textGreyed = false;
  std::filesystem::path shot = std::filesystem::temp_directory_path() / "atlas16-print.png";
  EXPECT_EQ(Dialog("screenshot " + shot.string(),
                   [&] {
                     if (!printDialog || !spots.empty()) return;
                     frame = printDialog->frame;
                     for (Hotspot* h = printDialog->hotspots; h; h = h->next) {
                       spots.push_back(Corners(h->rect));
                     }
                     fileName = ReadBack(218, 189, 13, true);
                     textGreyed = HotspotDisabled(rowHotspot[1]);
                   }),
            -1);
  EXPECT_EQ(Corners(frame), (std::vector<int>{94, 107, 543, 241}));
  const std::vector<std::vector<int>> expected = {
      {95, 108, 108, 121},   // close box
      {214, 123, 389, 136},  // Graphics: "Do Not Print Graphics"
      {214, 137, 357, 150},  // Text
      {214, 151, 469, 164},  // Format: "To Word Processor (no graphics)"
      {214, 165, 501, 178},  // Destination: "COM1 - Serial Communications Port 1"
      {214, 179, 477, 192},  // Filename: 32 characters
      {463, 206, 527, 233},  // Go
      {375, 206, 455, 233},  // Cancel
  };
  EXPECT_EQ(spots, expected);
  EXPECT_EQ(fileName, "C:\\NONAME.HPL");
  EXPECT_TRUE(textGreyed);  // no text loaded
  ExpectMatchesGolden(shot, "print", "print-options");
  std::filesystem::remove(shot);
}

TEST_F(OptionsDialogTest, ConflictingChoicesAreGreyed) {
  struct Case {
    const char* name;
    int16_t graphics, text, format;
    int items;
    int y;  // the row clicked
    std::vector<std::string> offers;
  } cases[] = {
      {"Print Graphics greys the text formats",
       kGraf,
       kNoText,
       kFormatHp300,
       0,
       kFormatY,
       {"0 1 2 3 4 "}},
      {"All Text Items greys TIFF and PCX",
       kNoGraf,
       kAllText,
       kFormatHp300,
       2,
       kFormatY,
       {"0 1 2 5 6 "}},
      {"both", kGraf, kAllText, kFormatHp300, 2, kFormatY, {"0 1 2 "}},
      {"TIFF greys every text choice", kGraf, kNoText, kFormatTif, 2, kTextY, {"0 "}},
      {"ASCII greys Print Graphics", kGraf, kNoText, kFormatNone, 0, kGraphicsY, {"0 "}},
      {"text items are offered", kGraf, kNoText, kFormatHp300, 2, kTextY, {"0 1 2 3 "}},
      {"without text the Text row cannot be clicked", kGraf, kAllText, kFormatHp300, 0, kTextY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPrintSettings();
    choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
    textItemCount = 0;
    for (int i = 0; i < c.items; ++i) AddTextItem("", i ? "Lakes" : "Rivers");
    Option("SELECT").value = c.graphics;
    Option("TEXT").value = c.text;
    Option("FORMAT").value = c.format;
    EXPECT_EQ(Offers(Click(kValueX, c.y) + "move 600 300\n"), c.offers);
  }
}

TEST_F(OptionsDialogTest, PickingChoices) {
  std::vector<bool> filenameGreyed;
  snprintf(settingsPath, sizeof settingsPath, "%s", tree_.Path("print.cfg").c_str());
  // Format list: PCX is the fifth row (y 199). Destination list: LPT1 at y 59, and from LPT1
  // Disk at y 283. Then the Format list is left without a pick, and Go is chosen by key.
  std::string script = Click(kValueX, kFormatY) + Click(kValueX, 199) + Click(kValueX, kDestY) +
                       Click(kValueX, 59) + "move 500 300\n" + Click(kValueX, kDestY) +
                       Click(kValueX, 283) + Click(kValueX, kFormatY) + "move 600 300\n" +
                       "key g\nkey Enter\n";
  EXPECT_EQ(Dialog(script,
                   [&] {
                     Hotspot* row = rowHotspot[4];
                     bool greyed = row && HotspotDisabled(row);
                     if (filenameGreyed.empty() || filenameGreyed.back() != greyed) {
                       filenameGreyed.push_back(greyed);
                     }
                   }),
            0);
  EXPECT_EQ(Option("FORMAT").value, kFormatPcx);
  EXPECT_EQ(Option("DEST").value, kDestDisk);
  EXPECT_EQ(filenameGreyed, (std::vector<bool>{false, true, false}));
  EXPECT_STREQ(outputName, "C:\\NONAME.PCX");
  EXPECT_EQ(tree_.Read("print.cfg"),
            "SELECT GRAF\r\nTEXT NOTEXT\r\nFORMAT PCX\r\nDEST DISK\r\nPRTPATH C:\\NONAME.PCX\r\n");
}

TEST_F(OptionsDialogTest, TypedFileName) {
  AllowDrives("BC");
  std::string script = Click(kValueX, kFilenameY) + "type b:/maps/ohio\nkey Enter\n" +
                       Click(kValueX, kFilenameY) + "type d:x\nkey Enter\nkey Esc\n";
  EXPECT_EQ(Dialog(script), -1);
  EXPECT_STREQ(outputName, "B:\\MAPS\\X.HPL");
  EXPECT_EQ(AlertLog::messages, std::vector<std::string>{"Disk 'D:' is not allowed."});
}

TEST_F(OptionsDialogTest, LeavingWithoutGo) {
  snprintf(settingsPath, sizeof settingsPath, "%s", tree_.Path("print.cfg").c_str());
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"Escape, before Go", "key Esc\nkey g\nkey Enter\n"},
      {"a click in the close box", Click(100, 112)},
      {"c, then Enter on Cancel", "key c\nkey Enter\n"},
      {"a click on Cancel", Click(400, 220)},
      {"the run ends", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Dialog(c.script), -1);
    EXPECT_FALSE(std::filesystem::exists(tree_.Path("print.cfg")));
  }
  EXPECT_EQ(Dialog("key g\nkey Enter\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(tree_.Path("print.cfg")));
}

// Esc closes the Format list without a pick; the dialog stays open for Go.
TEST_F(OptionsDialogTest, EscapeClosesAChoiceList) {
  int16_t format = Option("FORMAT").value;
  bool listSeen = false;
  // The pointer rests on the PCX row of the list when Esc comes.
  std::string script = Click(kValueX, kFormatY) + "move 220 199\nkey Esc\nkey g\nkey Enter\n";
  EXPECT_EQ(Dialog(script, [&] { listSeen |= !OfferedChoices().empty(); }), 0);
  EXPECT_TRUE(listSeen);
  EXPECT_EQ(Option("FORMAT").value, format);
}

}  // namespace
