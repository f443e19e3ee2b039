/*
 * Runs palette command lines and compares every palette entry, the status and the paletteSet flag
 * with what each form should leave. Shown and Of turn the live palette and a stored table into
 * arrays that compare by value. The fixture starts from an all-black palette, so an entry that
 * changes stands out.
 */
#include "script/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "script/command.h"
#include "script/image_commands.h"
#include "support/app_fixture.h"

namespace {

using Entries = std::array<int, kPaletteSize>;

Entries Shown() {
  Entries out{};
  for (int i = 0; i < kPaletteSize; ++i) out[i] = PaletteEntry(i);
  return out;
}

Entries Of(const int16_t* table) {
  Entries out{};
  for (int i = 0; i < kPaletteSize; ++i) out[i] = table[i];
  return out;
}

class PaletteTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    openingState = 0;
    WritePalette(0, kPaletteSize - 1, kBlack);
    // A global table that one test overwrites; TearDown puts it back for the tests that follow.
    memcpy(savedImage_, imagePalette, sizeof savedImage_);
  }
  void TearDown() override {
    memcpy(imagePalette, savedImage_, sizeof savedImage_);
    AppTest::TearDown();
  }

  static constexpr int16_t kBlack[kPaletteSize] = {};
  int16_t savedImage_[kPaletteSize];
};

// Any word after palette sets paletteSet, even one that is then rejected; only the bare command
// leaves it false.
TEST_F(PaletteTest, Forms) {
  Entries black{};
  Entries entry3 = black;
  entry3[3] = 0x3F;
  Entries entry5 = black;
  entry5[5] = 0x12;
  struct Case {
    const char* line;
    int status;
    bool set;  // paletteSet afterwards
    Entries shown;
  };
  const Case cases[] = {
      {"palette default", 0, true, Of(defaultPalette)},
      {"palette set 3 3F", 0, true, entry3},
      {"palette set 3 0x3f", 0, true, entry3},
      {"palette set 19 12", 0, true,
       [] {
         Entries e{};
         e[3] = 0x12;  // the low 4 bits of the index
         return e;
       }()},
      {"palette set \" 5\" 12 extra", 0, true, entry5},
      {"palette set 3 zz", -1, true, black},
      {"palette set x 3F", -1, true, black},
      {"palette set 3", -1, true, black},
      {"palette set", -1, true, black},
      {"palette Default", -1, true, black},
      {"palette 0x10", 0, true, black},
      {"palette 0xzz", -1, true, black},
      {"palette 10", -1, true, black},
      {"palette", -1, false, black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    paletteSet = false;
    // Blackened before each line, or a rejected line could show the colours of the one before.
    WritePalette(0, kPaletteSize - 1, kBlack);
    EXPECT_EQ(DoCommand(c.line), c.status);
    EXPECT_EQ(paletteSet, c.set);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(PaletteTest, ImageLoadsTheLastImagePalette) {
  // Every entry gets a different value, so a shifted or swapped entry would be noticed.
  for (int i = 0; i < kPaletteSize; ++i) imagePalette[i] = static_cast<int16_t>(63 - i);
  EXPECT_EQ(DoCommand("palette image"), 0);
  EXPECT_EQ(Shown(), Of(imagePalette));
}

TEST_F(PaletteTest, ShownPaletteIsLeftToTheImageCommands) {
  Entries before = Of(shownPalette);
  DoCommand("palette set 1 3F");
  DoCommand("palette default");
  EXPECT_EQ(Of(shownPalette), before);
}

}  // namespace
