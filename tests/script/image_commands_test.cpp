// loadg and loadopen on the null backend: what reaches the screen, the palettes, the labels and
// the opening screen's state.
#include "script/image_commands.h"

#include <gtest/gtest.h>

#include "image_fixture.h"
#include "ui/opening.h"

namespace image_test {
namespace {

// The low three bits of a colour are primary blue, green and red (1, 2, 4), the next three the
// secondary ones (8, 0x10, 0x20). 0x23 has only 0x20 among its secondary bits, so the shown value
// stays; 0x33 adds 0x10 and is taken. In the same way 0x0C has only 4 among its primary bits and
// waits, while 0x06 is taken.
TEST(TransitionalPalette, KeepsTheShownValueForSomeEntries) {
  struct Case {
    const char* name;
    int16_t shown, incoming, expected;
  } cases[] = {
      {"an ordinary value is taken", 1, 2, 2},
      {"5 waits", 1, 5, 1},
      {"40 waits", 1, 40, 1},
      {"45 waits", 1, 45, 1},
      {"47 waits", 1, 47, 1},
      {"61 waits", 1, 61, 1},
      {"secondary red alone among the secondary bits waits", 1, 0x23, 1},
      {"secondary red and green is taken", 1, 0x33, 0x33},
      {"primary red alone among the primary bits waits", 2, 0x0C, 2},
      {"primary red and green is taken", 2, 0x06, 0x06},
      {"27 on screen waits for anything", 27, 2, 27},
      {"27 coming in is taken", 1, 27, 27},
      {"the packed flag of entry 0 is taken with it", 3, 0x80, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t shown[kPaletteSize], incoming[kPaletteSize], out[kPaletteSize];
    // Only entry 9 carries the case. Its neighbour 8 comes in as 8 + 16 = 24, an ordinary value,
    // and must be taken whatever happens to entry 9.
    for (int i = 0; i < kPaletteSize; ++i) {
      shown[i] = static_cast<int16_t>(i);
      incoming[i] = static_cast<int16_t>(i + 16);
    }
    shown[9] = c.shown;
    incoming[9] = c.incoming;
    TransitionalPalette(shown, incoming, out);
    EXPECT_EQ(out[9], c.expected);
    EXPECT_EQ(out[8], 24) << "entries are taken one by one";
  }
}

class ImageCommandsTest : public ImageTest {
 protected:
  void SetUp() override {
    ImageTest::SetUp();
    // Something to tell the menu bar's pixels from the picture's.
    PenColor(12);
    FillRect(&menuBarRect, kPatGrey);
    PenColor(uiPenColor);
    // Taken after the pattern is painted and before a command runs: the 14 rows that later checks
    // expect to find untouched or restored.
    for (int p = 0; p < 4; ++p) menuBar_[p] = ScreenRows(p, 0, 13);
    // The same picture that Image() puts into the files, so the screen is compared with the source
    // and not with a second decoding.
    planes_ = testpic::PlanesOf(testpic::MapLike());
  }

  // Rows first..last of a plane of the picture.
  Bytes PictureRows(int plane, int first, int last) const {
    // A row is 640 pixels at 8 to a byte, which makes 80 bytes in each plane.
    return Bytes(planes_[plane].begin() + first * 80, planes_[plane].begin() + (last + 1) * 80);
  }

  void ExpectMenuBarKept() {
    for (int p = 0; p < 4; ++p) EXPECT_EQ(ScreenRows(p, 0, 13), menuBar_[p]) << "plane " << p;
  }
  // first is 14 when the menu bar stays above the picture and 0 when the picture covers the whole
  // screen.
  void ExpectPicture(int first) {
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(ScreenRows(p, first, 349), PictureRows(p, first, 349)) << "plane " << p;
    }
  }

  std::array<Bytes, 4> menuBar_;
  std::array<std::vector<uint8_t>, 4> planes_;
};

TEST_F(ImageCommandsTest, LoadgShowsTheMapUnderTheMenuBar) {
  Image("usa.map");
  // Two labels that differ in the leading underscore: loading a map removes Ohio and keeps _Quit.
  AddLabel("Ohio", 10, 20, 30, 40);
  AddLabel("_Quit", 600, 0, 639, 13);
  int level = CursorLevel();

  ASSERT_EQ(Run(LoadgCommand, {"loadg", "usa.map"}), 0);
  ExpectMenuBarKept();
  ExpectPicture(14);
  for (int i = 0; i < kPaletteSize; ++i) {
    SCOPED_TRACE(i);
    // kMapPalette includes 5, 40, 45, 47 and 61, which the transitional palette holds back, so a
    // match here shows that the final palette was loaded after it.
    EXPECT_EQ(PaletteEntry(i), kMapPalette[i]) << "the image's palette is loaded at the end";
    EXPECT_EQ(shownPalette[i], imagePalette[i]);
  }
  EXPECT_EQ(imagePalette[0], 0x80) << "the packed flag stays in the palette table";
  EXPECT_EQ(imagePalette[2], 0x1B);
  EXPECT_TRUE(paletteSet);
  EXPECT_STREQ(lastImageName, "usa.map");
  ASSERT_NE(globalHotspots, nullptr);
  EXPECT_STREQ(globalHotspots->name, "_Quit");
  EXPECT_EQ(globalHotspots->next, nullptr) << "labels are gone, the program's own Hotspots stay";
  EXPECT_EQ(CurrentCursorStyle(), kCursorBusy);
  EXPECT_EQ(CursorLevel(), level);
}

// Failed calls must leave no trace, which is checked by comparing whole snapshots. A second
// snapshot is needed once ShowOpening has changed the screen.
TEST_F(ImageCommandsTest, MissingWordsAndNoOpeningScreen) {
  Image("open.map");
  Shown before = Now();
  EXPECT_EQ(Run(LoadgCommand, {"loadg"}), -1);
  EXPECT_EQ(Run(LoadopenCommand, {"loadopen", "open.map"}), -1) << "the opening screen is over";
  ShowOpening();
  Shown opening = Now();
  EXPECT_EQ(Run(LoadopenCommand, {"loadopen"}), -1);
  EXPECT_EQ(Now(), opening);
  openingState = 0;
  CloseOpening();
  // Closing the opening screen brings back the state from before it was shown.
  EXPECT_EQ(Now(), before);
}

TEST_F(ImageCommandsTest, LoadgEndsTheOpeningWindow) {
  Image("usa.map");
  ShowOpening();
  // Makes sure that a window exists, so the null after loadg means that the command closed it.
  ASSERT_NE(openingWindow, nullptr);
  ASSERT_EQ(Run(LoadgCommand, {"loadg", "usa.map"}), 0);
  EXPECT_EQ(openingWindow, nullptr);
  EXPECT_EQ(openingState, 0);
  ExpectMenuBarKept();
  ExpectPicture(14);
}

TEST_F(ImageCommandsTest, LoadopenCoversTheScreenUntilTheOpeningEnds) {
  // Entry 5 has the value 5, which a transitional palette would hold back, and entry 6 has 20 to
  // tell this palette from the default one.
  Image("open.map", {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63});
  Image("usa.map");
  AddLabel("Ohio", 10, 20, 30, 40);
  ShowOpening();

  ASSERT_EQ(Run(LoadopenCommand, {"loadopen", "open.map"}), 0);
  EXPECT_EQ(openingWindow, nullptr);
  // The picture is about to cover rows 0 to 13, so the pixels under menuBarRect are saved first;
  // loadg or CloseOpening puts them back.
  ASSERT_NE(openingSave.pixels, nullptr);
  EXPECT_EQ(std::memcmp(&openingSave.rect, &menuBarRect, sizeof(Rect)), 0);
  EXPECT_EQ(promptRect.left, -1);
  ExpectPicture(0);
  EXPECT_EQ(PaletteEntry(5), 5) << "no colour waits: the opening palette is loaded as it is";
  EXPECT_EQ(shownPalette[6], 20);
  EXPECT_STREQ(lastImageName, "open.map");
  EXPECT_EQ(globalHotspots, nullptr);

  // A map replaces the picture and puts the saved menu bar back.
  ASSERT_EQ(Run(LoadgCommand, {"loadg", "usa.map"}), 0);
  EXPECT_EQ(openingSave.pixels, nullptr);
  EXPECT_EQ(openingState, 0);
  ExpectMenuBarKept();
  ExpectPicture(14);
  EXPECT_EQ(PaletteEntry(2), 0x1B);
}

TEST_F(ImageCommandsTest, CloseOpeningPutsTheMenuBarBack) {
  Image("open.map");
  // No opening window is shown here: a nonzero state alone is enough for loadopen to be accepted.
  openingState = 1;
  ASSERT_EQ(Run(LoadopenCommand, {"loadopen", "open.map"}), 0);
  ASSERT_NE(openingSave.pixels, nullptr);
  // Proves that the bar was really covered, without which the check after closing would mean
  // nothing.
  EXPECT_NE(ScreenRows(0, 0, 13), menuBar_[0]);
  CloseOpening();
  EXPECT_EQ(openingSave.pixels, nullptr);
  ExpectMenuBarKept();
  // Only the menu bar's strip is restored; the rest of the picture stays on the screen.
  ExpectPicture(14);
}

TEST_F(ImageCommandsTest, LoadopenPromptRectangle) {
  Image("open.map");
  struct Case {
    const char* name;
    std::vector<std::string> words;
    int16_t openingState;
    Rect expected;  // left -1: none
    bool filled;
  } cases[] = {
      {"three coordinates give none", {"10", "20", "30"}, 2, {-1, 0, 0, 0}, false},
      {"a word that is no number ends the reading",
       {"80", "x", "159", "120"},
       2,
       {-1, 0, 0, 0},
       false},
      {"four coordinates, corners ordered",
       {"159", "120", "80", "100"},
       2,
       {80, 100, 159, 120},
       false},
      {"acknowledged already: filled at once",
       {"80", "100", "159", "120"},
       0,
       {80, 100, 159, 120},
       true},
      {"words after the fourth are ignored",
       {"80", "100", "159", "120", "9"},
       1,
       {80, 100, 159, 120},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowOpening();
    // Set after ShowOpening so that the case decides the state. With 0 the command is still
    // accepted while the opening window is there, and the rectangle is filled at once instead of
    // waiting for the user.
    openingState = c.openingState;
    std::vector<std::string> words = {"loadopen", "open.map"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ASSERT_EQ(Run(LoadopenCommand, words), 0);
    EXPECT_EQ(promptRect.left, c.expected.left);
    // Without a rectangle only left has a meaning, so the other fields are not compared.
    if (c.expected.left >= 0) {
      EXPECT_EQ(std::memcmp(&promptRect, &c.expected, sizeof(Rect)), 0);
    }
    // Bytes 10 to 19 of rows 100 to 120 lie inside the rectangle.
    for (int p = 0; p < 4; ++p) {
      for (int row = 100; row <= 120; ++row) {
        Bytes inside(EgaPlane(p) + row * 80 + 10, EgaPlane(p) + row * 80 + 20);
        // A filled rectangle is 0 in all four planes, which is colour 0; otherwise the picture
        // must show through.
        Bytes expected = c.filled ? Bytes(10, 0)
                                  : Bytes(planes_[p].begin() + row * 80 + 10,
                                          planes_[p].begin() + row * 80 + 20);
        ASSERT_EQ(inside, expected) << "plane " << p << " row " << row;
      }
    }
    // Ends the opening screen, so that the next case can show it afresh.
    openingState = 0;
    CloseOpening();
  }
}

TEST_F(ImageCommandsTest, LoadopenKeepsTheMenuBarWhenItsPixelsCannotBeSaved) {
  Image("open.map");
  ShowOpening();
  // The second allocation from here on fails, which is the one for the menu bar's pixels. The
  // command still succeeds, but draws from row 14 because a covered bar could not be restored.
  DosFailAllocation(2);  // the decoder's scratch buffer comes first
  ASSERT_EQ(Run(LoadopenCommand, {"loadopen", "open.map"}), 0);
  EXPECT_EQ(openingSave.pixels, nullptr);
  ExpectMenuBarKept();
  ExpectPicture(14);
}

}  // namespace
}  // namespace image_test
