/*
 * Covers the way print options travel between the settings file, the option table and the composed
 * output name, and the way the list of text items feeds the TEXT option. Most tests put text in
 * print.cfg or type a name, then compare option values and outputName. These live in globals
 * shared by the whole process, so a test with several independent cases resets them between cases.
 * After ResetPrintSettings a new choicePool has to be allocated before the next Open.
 */
#include "print/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "print/output_name.h"
#include "print/settings_file.h"
#include "print_job_fixture.h"
#include "support/sweep.h"

namespace {

class SettingsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
    // settingsPath names the same print.cfg that tree_.Write and tree_.Read use, so a test can
    // plant a file for Open or inspect what was written.
    snprintf(settingsPath, sizeof settingsPath, "%s", tree_.Path("print.cfg").c_str());
  }

  // What an opening of the dialog does to the settings, without the drawing.
  static void Open() {
    ASSERT_EQ(PrepareSettings(), 0);
    // Null means that nothing was typed: the name is put together from the remembered drive and
    // directory, the image name and the format.
    ASSERT_EQ(ComposeOutputName(nullptr), 0);
  }
};

TEST_F(SettingsTest, FirstOpeningWithoutAFileWritesTheFiveLines) {
  // With no print.cfg yet, PrepareSettings still returns 0 and the defaults stand, although
  // ReadPrintSettings itself answers -1 for a missing file.
  Open();
  EXPECT_STREQ(outputName, "C:\\NONAME.HPL");
  ASSERT_EQ(WritePrintSettings(settingsPath), 0);
  EXPECT_EQ(
      tree_.Read("print.cfg"),
      "SELECT GRAF\r\nTEXT NOTEXT\r\nFORMAT HP300\r\nDEST DISK\r\nPRTPATH C:\\NONAME.HPL\r\n");
}

TEST_F(SettingsTest, RoundTripKeepsValuesAndTheRememberedDirectory) {
  AddTextItem("Rivers", "");
  Open();
  Option("SELECT").value = kNoGraf;
  // The file holds keys, not numbers: kTextItemBase is the first item and is written as "0", just
  // as destination 22 is written as COM2.
  Option("TEXT").value = kTextItemBase;
  Option("FORMAT").value = kFormatWproc;
  Option("DEST").value = 22;
  ASSERT_EQ(ComposeOutputName("D:\\MAPS\\OHIO.DOC"), 0);
  ASSERT_EQ(WritePrintSettings(settingsPath), 0);
  EXPECT_EQ(
      tree_.Read("print.cfg"),
      "SELECT NOGRAF\r\nTEXT 0\r\nFORMAT WPROC\r\nDEST COM2\r\nPRTPATH D:\\MAPS\\OHIO.DOC\r\n");

  // Stands for a new start of the program: the options are forgotten and only print.cfg carries
  // them over.
  ResetPrintSettings();
  choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
  AddTextItem("Rivers", "");
  Open();
  EXPECT_EQ(Option("SELECT").value, kNoGraf);
  EXPECT_EQ(Option("FORMAT").value, kFormatWproc);
  EXPECT_EQ(Option("DEST").value, 22);
  // The item choice "0" was not built yet when the file was read, so the value stays.
  EXPECT_EQ(Option("TEXT").value, kNoText);
  // Drive and directory come back; the stored name and extension do not.
  EXPECT_STREQ(outputName, "D:\\MAPS\\NONAME.TXT");
  Open();  // the item choices of the previous opening now match
  EXPECT_EQ(Option("TEXT").value, kTextItemBase);
}

// Only reading is under test here: nothing composes the name afterwards, so outputName holds the
// raw PRTPATH value. In the long path the first 32 characters end at YZ, which drops .HPL. The 254
// x's end one piece of the long line, so FORMAT PCX opens the next piece and counts as a line of
// its own.
TEST_F(SettingsTest, BadLinesAreSkipped) {
  struct Case {
    const char* name;
    std::string file;
    int16_t format;
    const char* path;  // PRTPATH as read
  } cases[] = {
      {"unknown keys and empty lines", "COLOR RED\r\n\r\n   \r\nFORMAT PCX\r\n", kFormatPcx, ""},
      {"key without a value", "FORMAT\r\nPRTPATH\r\n", kFormatHp300, ""},
      {"values are case-sensitive", "FORMAT hp300\r\nformat TIF\r\n", kFormatHp300, ""},
      {"kinds are not checked", "TEXT ALLTEXT\r\nFORMAT TIF\r\n", kFormatTif, ""},
      {"words after the value", "FORMAT IBM extra words\r\n", kFormatIbm, ""},
      {"long path cut to 32", "PRTPATH C:\\ABCDEFGH\\IJKLMNOP\\QRSTUVWX\\YZ.HPL\r\n", kFormatHp300,
       "C:\\ABCDEFGH\\IJKLMNOP\\QRSTUVWX\\YZ"},
      {"a 300-character line is read in pieces", std::string(254, 'x') + "FORMAT PCX\r\n",
       kFormatPcx, ""},
      {"a blank stops the value", "PRTPATH C:\\MY MAPS\\X.HPL\n", kFormatHp300, "C:\\MY"},
      {"binary", std::string("\x00\xff\x01FORMAT\x00 IBM\x1a FORMAT NONE", 27), kFormatHp300, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPrintSettings();
    // Emptied for each case, so an expected "" proves that this file supplied no path, rather than
    // showing a leftover of the case before.
    outputName[0] = '\0';
    tree_.Write("print.cfg", c.file);
    ASSERT_EQ(ReadPrintSettings(settingsPath), 0);
    EXPECT_EQ(Option("FORMAT").value, c.format);
    EXPECT_STREQ(outputName, c.path);
  }
  EXPECT_EQ(ReadPrintSettings(tree_.Path("missing.cfg").c_str()), -1);
}

// An item's label is its title or, without one, the first word of its text, cut to 32 characters:
// the 36-character word ends at 5. The key is the item's index in decimal. Two fixed choices come
// first, so item i sits at textChoices[2 + i].
TEST_F(SettingsTest, TextChoicesFollowTheLoadedItems) {
  AddTextItem("Big lakes", "Lakes of the North");
  AddTextItem("", "Rivers and streams");
  AddTextItem("", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 long first word");
  ASSERT_EQ(BuildTextChoices(), 0);
  const struct {
    const char* label;
    const char* key;
  } expected[] = {{"Big lakes", "0"}, {"Rivers", "1"}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "2"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(textChoices[2 + i].label, expected[i].label);
    EXPECT_STREQ(textChoices[2 + i].key, expected[i].key);
    EXPECT_EQ(textChoices[2 + i].value, kTextItemBase + i);
    EXPECT_EQ(textChoices[2 + i].kinds, KIND_TEXT);
  }
  // A null label ends the list: two fixed choices and three items put it at index 5.
  EXPECT_EQ(textChoices[5].label, nullptr);

  // The option points at the third item while the count drops to two. Rebuilding must both shorten
  // the list and take the option off the vanished item.
  Option("TEXT").value = kTextItemBase + 2;
  textItemCount = 2;
  ASSERT_EQ(BuildTextChoices(), 0);
  EXPECT_EQ(textChoices[4].label, nullptr);
  EXPECT_EQ(Option("TEXT").value, kNoText);  // item 2 is gone
}

// One composition from a fresh state, followed by a second one if something is typed; expected is
// the name after the last of them.
struct ComposeCase {
  const char* name;
  const char* allowed;  // the -R letters, or null without -R
  const char* image;
  int16_t format;
  const char* typed;  // null: recompose
  const char* expected;
  const char* message;  // the ErrorOk alert, or ""
};

// The full name has room for 32 characters. In the 33-character case the drive takes 2, the
// directory is cut to 19 with both its backslashes, the name takes 8 and the extension with its
// dot 4, which makes 33, so the last letter of .EXT goes. An empty allowed string differs from
// null: it is a restriction that permits no drive, yet the name still falls back to C:.
TEST_F(SettingsTest, ComposeOutputName) {
  const ComposeCase cases[] = {
      {"defaults", nullptr, "", kFormatHp300, nullptr, "C:\\NONAME.HPL", ""},
      {"named after the image", nullptr, "maps/ohio.img", kFormatPcx, nullptr, "C:\\OHIO.PCX", ""},
      {"typed path", nullptr, "", kFormatHp300, "B:\\MAPS\\OHIO", "B:\\MAPS\\OHIO.HPL", ""},
      {"typed extension", nullptr, "", kFormatHp300, "MAP.X", "C:\\MAP.X", ""},
      {"-R gives the first drive", "DE", "", kFormatIbm, nullptr, "D:\\NONAME.IBM", ""},
      {"-R refuses other drives", "DE", "", kFormatIbm, "F:\\OUT\\A", "D:\\OUT\\A.IBM",
       "Disk 'F:' is not allowed."},
      {"-R alone refuses every drive", "", "", kFormatTif, "C:X", "C:\\X.TIF",
       "Disk 'C:' is not allowed."},
      {"long name and extension are cut", nullptr, "", kFormatNone, "\\ABC\\LONGFILENAME.TEXT",
       "C:\\ABC\\LONGFILE.TEX", ""},
      {"33 characters are cut to 32", nullptr, "", kFormatNone,
       "\\ABCDEFGHIJ\\KLMNOPQ\\NAMENAME.EXT", "C:\\ABCDEFGHIJ\\KLMNOP\\NAMENAME.EX", ""},
      {"parent steps without -R", nullptr, "", kFormatHp300, "..\\OUT\\X", "C:..\\OUT\\X.HPL", ""},
      {"-R refuses parent steps", "C", "", kFormatHp300, "C:\\MAPS\\..\\..\\X", "C:\\X.HPL",
       "Directory '\\MAPS\\..\\..\\' is not allowed."},
      {"-R: a cut cannot make a parent step", "C", "", kFormatHp300,
       "\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\....\\X", "C:\\X.HPL", ""},
      {"-R: a name of dots is no file name", "C", "", kFormatHp300, "..\\..", "C:\\NONAME.HPL",
       "Directory '..\\' is not allowed."},
      {"a name of dots is no file name", nullptr, "", kFormatHp300, "OUT\\.", "C:OUT\\NONAME.HPL",
       ""},
  };
  for (const ComposeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The resets come before AllowDrives, so a case without -R does not inherit the restriction of
    // the case before it.
    ResetPrintSettings();
    ResetStartupState();
    AlertLog::Install();
    if (c.allowed) AllowDrives(c.allowed);
    snprintf(lastImageName, sizeof lastImageName, "%s", c.image);
    Option("FORMAT").value = c.format;
    outputName[0] = '\0';
    // Gives the typed name something to build on: parts that are not typed keep their value, as
    // MAP.X keeps C:\.
    ASSERT_EQ(ComposeOutputName(nullptr), 0);
    if (c.typed) {
      ASSERT_EQ(ComposeOutputName(c.typed), 0);
    }
    EXPECT_STREQ(outputName, c.expected);
    // Counts the alerts of both compositions, so a refused name must raise exactly one.
    EXPECT_EQ(AlertLog::messages.size(), c.message[0] ? 1u : 0u);
    if (c.message[0] && !AlertLog::messages.empty()) {
      EXPECT_EQ(AlertLog::messages[0], c.message);
    }
  }
}

// An extension comes from the format at each composition until one is typed; the typed one then
// wins over later format changes until the next opening.
TEST_F(SettingsTest, ExtensionFollowsTheFormatUntilOneIsTyped) {
  settingsPath[0] = '\0';  // without -P the remembered drive and directory stay
  Open();
  ASSERT_EQ(ComposeOutputName("\\MAPSDIRECTORYLONGER\\OHIO"), 0);
  // The directory is cut to 19 characters for the name only; the remembered one keeps its 21.
  EXPECT_STREQ(outputName, "C:\\MAPSDIRECTORYLONG\\OHIO.HPL");
  EXPECT_STREQ(rememberedDir, "\\MAPSDIRECTORYLONGER\\");  // kept whole
  Option("FORMAT").value = kFormatPcx;
  ASSERT_EQ(ComposeOutputName(nullptr), 0);
  EXPECT_STREQ(outputName, "C:\\MAPSDIRECTORYLONG\\OHIO.PCX");
  // Typing only an extension leaves drive, directory and file name as they were.
  ASSERT_EQ(ComposeOutputName(".ABC"), 0);
  Option("FORMAT").value = kFormatIbm;
  ASSERT_EQ(ComposeOutputName(nullptr), 0);
  EXPECT_STREQ(outputName, "C:\\MAPSDIRECTORYLONG\\OHIO.ABC");
  Open();  // the next opening forgets the typed name and extension
  EXPECT_STREQ(outputName, "C:\\MAPSDIRECTORYLONG\\NONAME.IBM");
}

// A drive from the file that is not allowed is replaced by the first allowed one and the directory
// is kept, while a directory with parent steps falls back to the root. Drive letters match in
// either case and stay as written.
TEST_F(SettingsTest, SettingsFileObeysTheDriveRestriction) {
  AllowDrives("CD");
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"PRTPATH D:\\MAPS\\X.HPL", "D:\\MAPS\\NONAME.HPL"},
      {"PRTPATH E:\\MAPS\\X.HPL", "C:\\MAPS\\NONAME.HPL"},
      {"PRTPATH d:\\MAPS\\X.HPL", "d:\\MAPS\\NONAME.HPL"},
      {"PRTPATH C:\\..\\..\\ETC\\X", "C:\\NONAME.HPL"},
      {"PRTPATH C:\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\....\\", "C:\\NONAME.HPL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    tree_.Write("print.cfg", std::string(c.line) + "\r\n");
    Open();
    EXPECT_STREQ(outputName, c.expected);
    EXPECT_TRUE(OutputNameAllowed(outputName));
  }
  // Unlike a typed name, a bad path from the file is corrected without an alert.
  EXPECT_TRUE(AlertLog::messages.empty());
  EXPECT_FALSE(OutputNameAllowed("E:\\X.HPL"));
  EXPECT_FALSE(OutputNameAllowed("C:\\A\\..\\..\\X.HPL"));
}

// A damaged settings file: every opening leaves each choice option on one of its choices and
// a whole output name, and what it writes back reads back the same.
TEST_F(SettingsTest, SweepOfADamagedFile) {
  // Runs once for each variant of the file. The options, the text items and the pool are renewed
  // first, so one variant cannot affect the next.
  auto open = [this](const sweep::Bytes& bytes, const std::string&) {
    ResetPrintSettings();
    ResetTextItems();
    choicePool = static_cast<char*>(DosAlloc(kChoicePoolSize));
    AddTextItem("Rivers", "");
    tree_.Write("print.cfg", std::string(bytes.begin(), bytes.end()));
    Open();
    std::vector<int16_t> values;
    for (PrintOption* o = printOptions; o->label; ++o) {
      SCOPED_TRACE(o->key);
      if (!IsTextOption(o)) {
        EXPECT_NE(CurrentChoice(o), nullptr) << o->value;
      }
      values.push_back(o->value);
    }
    // strnlen keeps the check inside the array even if the terminator is gone, and the ASSERT
    // stops the run before the name is copied as a string.
    ASSERT_LE(strnlen(outputName, sizeof outputName), size_t{kOutputNameLength});
    std::string name = outputName;
    // Replaces the damaged file with the settings just accepted; the second opening must then
    // arrive at the same values and name.
    ASSERT_EQ(WritePrintSettings(settingsPath), 0);
    Open();
    for (PrintOption* o = printOptions; o->label; ++o) {
      EXPECT_EQ(o->value, values[static_cast<size_t>(o - printOptions)]) << o->key;
    }
    EXPECT_EQ(outputName, name);
  };
  const std::string file =
      "SELECT NOGRAF\r\nTEXT 0\r\nFORMAT WPROC\r\nDEST COM2\r\nPRTPATH D:\\MAPS\\OHIO.DOC\r\n";
  sweep::Bytes bytes(file.begin(), file.end());
  sweep::Truncations(bytes, open);
  sweep::Damage(bytes, open);
}

}  // namespace
