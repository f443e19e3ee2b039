#pragma once

#include <gtest/gtest.h>

#include "core/devices.h"
#include "core/mainloop.h"
#include "core/menubar.h"
#include "core/startup.h"
#include "platform/backend.h"
#include "platform/bios/keyboard.h"
#include "platform/kit/kit.h"
#include "script/image_commands.h"
#include "script/labels.h"
#include "script/mapgroups.h"
#include "script/thema.h"
#include "state/paths.h"
#include "state/run.h"
#include "state/screen.h"
#include "support/null_screen.h"
#include "text/formattext.h"
#include "text/index_window.h"
#include "text/textitems.h"
#include "text/textsource.h"
#include "ui/colors.h"
#include "ui/current.h"
#include "ui/hotspot.h"
#include "ui/menu.h"
#include "ui/opening.h"
#include "ui/read_event.h"
#include "ui/window.h"

// A clean program state on a 640 x 350 screen with the null backend (nothing arrives unless a
// test posts it; each empty poll ticks the clock).
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    ASSERT_EQ(OpenNullScreen(&port_), 0);
    PenColor(uiPenColor);
    BackColor(uiBackColor);
    InitMouse(0x20);
    LimitMouse(&screenRect);
  }

  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    ResetWindows();
    ResetHotspots();
    ResetMenuBar();
    ResetMainLoop();
    ResetOpening();
    ResetDevices();
    ResetStartupState();
    ResetMouse();
    ResetKeyboard();
    ResetHostQuit();
    ResetImageCommands();
    ResetMapGroups();
    ResetLabels();
    ResetThema();
    ResetIndexWindow();
    ResetTextItems();
    ResetTextSource();
    ResetFormatText();
  }

  // The pointer device reports a position and buttons; one main-loop pass reads it.
  void Report(int x, int y, int buttons = 0) { PostMouseReport(x, y, buttons); }
  void Pass() { MainLoopPass(&wait_); }

  // A screen copy, for comparing before and after.
  static std::vector<uint8_t> ScreenCopy() {
    std::vector<uint8_t> out;
    Rect all = screenRect;
    out.resize(static_cast<size_t>(ImageSize(&all)));
    ReadImage(&all, out.data());
    return out;
  }

  Port port_;
  bool wait_ = false;
};
