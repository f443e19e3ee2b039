#pragma once

// A program state for the image commands: the screen, the work buffers and offscreenBitmap as
// start-up makes them, a scratch directory on SPATH, and images made by the converter.
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/ega/planes.h"
#include "script/image_commands.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"
#include "support/map_image.h"
#include "text/textwindow.h"

namespace image_test {

using Bytes = std::vector<uint8_t>;
using Palette = std::array<int16_t, kPaletteSize>;

// A palette with values that the transitional palette keeps back, and ones it takes at once.
inline constexpr Palette kMapPalette = {0x00, 0x05, 0x1B, 0x28, 0x2D, 0x2F, 0x3D, 0x23,
                                        0x0C, 0x3C, 0x12, 0x09, 0x07, 0x38, 0x3F, 0x15};

inline std::array<uint32_t, 16> RgbOf(const Palette& regs) {
  std::array<uint32_t, 16> rgb;
  for (int i = 0; i < 16; ++i) rgb[i] = EgaColorRgb(static_cast<uint8_t>(regs[i]));
  return rgb;
}

// Everything a failed load must leave as it was.
struct Shown {
  std::vector<uint8_t> screen;
  Palette entries;
  Palette image;
  Palette shown;
  std::string lastName;
  std::vector<std::string> labels;
  bool paletteSet;
  bool operator==(const Shown&) const = default;
};

class ImageTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    saved_ = {workBufA, workBufB, workBufC};
    workBufA = a_.data();
    workBufB = b_.data();
    workBufC = c_.data();
    offscreenBitmap = MakeBitMap(640, 350);
    ASSERT_NE(offscreenBitmap, nullptr);
    char tmpl[] = "/tmp/a16iXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    snprintf(SPATH, kPathListSize, "%s", dir_.c_str());
    openingState = 0;
    TextReset();
  }

  void TearDown() override {
    DosFailAllocation(0);
    TextReset();
    DosFree(offscreenBitmap->rowTable[3][0]);
    for (auto* t : offscreenBitmap->rowTable) DosFree(t);
    DosFree(offscreenBitmap);
    offscreenBitmap = nullptr;
    workBufA = saved_[0];
    workBufB = saved_[1];
    workBufC = saved_[2];
    std::filesystem::remove_all(dir_);
    AppTest::TearDown();
  }

  static int16_t Run(int16_t (*handler)(char**), std::vector<std::string> words) {
    std::vector<char*> list;
    for (std::string& w : words) list.push_back(w.data());
    list.push_back(nullptr);
    return handler(list.data());
  }

  // An image of the map-like picture in the scratch directory; returns its bytes.
  Bytes Image(const std::string& name, const Palette& palette = kMapPalette,
              const std::string& option = "") {
    Bytes file =
        testpic::MakeMapImage(dir_ + "/" + name, testpic::MapLike(), RgbOf(palette), option);
    EXPECT_FALSE(file.empty()) << name;
    return file;
  }

  void Write(const std::string& name, const Bytes& bytes) {
    FILE* f = fopen((dir_ + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  static void AddLabel(const char* name, int left, int top, int right, int bottom) {
    Rect r;
    SetRect(&r, left, top, right, bottom);
    ASSERT_NE(NewHotspot(name, nullptr, &r), nullptr);
  }

  static Shown Now() {
    Shown s;
    s.screen = ScreenCopy();
    for (int i = 0; i < kPaletteSize; ++i) {
      s.entries[i] = PaletteEntry(i);
      s.image[i] = imagePalette[i];
      s.shown[i] = shownPalette[i];
    }
    s.lastName = lastImageName;
    char name[kHotspotNameLength + 1];
    for (Hotspot* h = globalHotspots; h; h = h->next) s.labels.push_back(HotspotName(h, name));
    s.paletteSet = paletteSet;
    return s;
  }

  // Rows first..last of one screen plane.
  static Bytes ScreenRows(int plane, int first, int last) {
    const uint8_t* p = EgaPlane(plane);
    return Bytes(p + first * 80, p + (last + 1) * 80);
  }

  std::string dir_;

 private:
  std::array<uint8_t*, 3> saved_;  // whatever earlier tests left there
  Bytes a_ = Bytes(kWorkBufASize), b_ = Bytes(kWorkBufBSize), c_ = Bytes(kWorkBufCSize);
};

}  // namespace image_test
