#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/input_script.h"
#include "platform/png_screenshot.h"
#include "script/palette.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"
#include "support/golden.h"
#include "text/scrollbar.h"
#include "text/scrollview.h"
#include "text/textwindow.h"

// A clean program state with the menu bar drawn and the default palette, and helpers to fill
// the text buffer and look at the text window.
class TextWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    openingState = 0;
    WritePalette(0, kPaletteSize - 1, defaultPalette);
    BuildMenuBar();
    TextReset();
  }
  void TearDown() override {
    TextReset();
    AppTest::TearDown();
  }

  // Lines "Line 0" ... ; every third one tagged "TAG<n>" when tagged.
  static void FillNumbered(int n, bool tagged = false) {
    for (int i = 0; i < n; ++i) {
      std::string tag = "TAG" + std::to_string(i);
      TextSetTag(tagged && i % 3 == 0 ? tag.c_str() : nullptr);
      TextPutString(("Line " + std::to_string(i) + "\n").c_str());
    }
    TextSetTag(nullptr);
  }
  static void Fill(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) TextPutString((l + "\n").c_str());
  }

  static ScrollBar* Sb() { return TextScrollBar(); }
  static const Rect& Area() { return textWindow->contentRect; }

  struct Spot {
    std::string name;
    int top;
    bool operator==(const Spot&) const = default;
  };
  // The line Hotspots of the text window, by row top, in row order.
  static std::vector<Spot> LineSpots() {
    std::vector<Spot> out;
    char name[kHotspotNameLength + 1];
    for (Hotspot* h = textWindow->hotspots; h; h = h->next) {
      Rect r;
      if (SectRect(&h->rect, &Area(), &r)) out.push_back({HotspotName(h, name), h->rect.top});
    }
    std::sort(out.begin(), out.end(), [](const Spot& a, const Spot& b) { return a.top < b.top; });
    return out;
  }

  static Hotspot* FindSpot(const char* name) {
    char n[kHotspotNameLength + 1];
    for (Hotspot* h = textWindow->hotspots; h; h = h->next) {
      if (std::string(HotspotName(h, n)) == name) return h;
    }
    return nullptr;
  }

  // Runs the main loop over an input script on the headless backend until the script is used
  // up; each line is taken when the program next reads input.
  void RunScript(const std::string& text) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "test", &script, &error)) << error;
    HeadlessBackend backend(std::move(script));
    SetBackend(&backend);
    while (runFlag) Pass();
    SetBackend(nullptr);
    ResetHostQuit();
    runFlag = true;
    wait_ = false;
  }

  void ExpectScreen(const std::string& name) {
    std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("atlas16-" + name + ".png");
    std::string error;
    ASSERT_TRUE(WriteScreenshot(shot.string(), &error)) << error;
    ExpectMatchesGolden(shot, "text", name);
    std::filesystem::remove(shot);
  }
};
