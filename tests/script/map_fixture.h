#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "script/command.h"
#include "state/fixed_name.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"
#include "support/run_program.h"
#include "text/textwindow.h"

// The program after start-up: the menu bar built with its titles disabled as start-up leaves
// them, the work buffers, no opening screen, and a directory on APATH for macros.
class MapTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    static std::vector<uint8_t> a(kWorkBufASize), c(kWorkBufCSize);
    workBufA = a.data();
    workBufC = c.data();
    openingState = 0;
    TextReset();
    dir_ = TestDir("maps");  // short: macro paths keep 63 characters
    snprintf(APATH, kPathListSize, "%s", dir_.c_str());
    BuildMenuBar();
    for (Hotspot* title : {textTitle, usTitle, statMapTitle, flipTitle}) {
      title->flags |= kHotspotDisabled;
    }
    RefreshMenuBar();
  }
  void TearDown() override {
    TextReset();
    FreeWorkBufB();
    std::filesystem::remove_all(dir_);
    AppTest::TearDown();
  }

  void Write(const std::string& name, const std::string& text) {
    WriteWholeFile(dir_ / name, text);
  }
  static int16_t Run(const char* line) { return DoCommand(line); }
  static bool Disabled(const Hotspot* title) { return HotspotDisabled(title); }

  std::filesystem::path dir_;
};
