#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/dos/names.h"
#include "platform/dos/temp_tree.h"
#include "print/device_alerts.h"
#include "print/options_dialog.h"
#include "print/port_output.h"
#include "print/settings.h"
#include "script/image_commands.h"
#include "state/paths.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"
#include "text/textitems.h"

// Answers the print alerts from a queue (Cancel when it runs dry) and keeps their messages.
struct AlertLog {
  static inline std::vector<std::string> messages;
  static inline std::deque<int16_t> answers;

  static int16_t Choice(const char* message) {
    messages.push_back(message);
    if (answers.empty()) return 'A';
    int16_t a = answers.front();
    answers.pop_front();
    return a;
  }
  static void Ok(const char* message) { messages.push_back(message); }
  static void Install() {
    messages.clear();
    answers.clear();
    printAlerts = {Choice, Ok};
  }
};

// A clean program and print state, alerts answered by AlertLog, and a temporary tree as drive C:.
class PrintTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetPrint();
    AlertLog::Install();
    DosMapDrive('C', tree_.Root());
    // The drivers work in workBufC, as in the program.
    savedBufC_ = workBufC;
    workBufC = bufC_.data();
  }
  void TearDown() override {
    ResetPrint();
    workBufC = savedBufC_;
    AppTest::TearDown();
  }

  static void ResetPrint() {
    ResetPrintSettings();
    ResetOptionsDialog();
    ResetPortOutput();
    ResetPrintAlerts();
    DosResetDrives();
    ResetTextItems();
  }

  static void AllowDrives(const char* letters) {
    allowedDriveCount = static_cast<int16_t>(strlen(letters));
    memcpy(allowedDrives, letters, strlen(letters));
  }

  static void AddTextItem(const char* label, const char* heading) {
    TextItem& item = textItems[textItemCount++];
    strncpy(item.label, label, sizeof item.label);
    strncpy(item.heading, heading, sizeof item.heading);
  }

  static PrintOption& Option(const char* key) { return *FindPrintOption(key); }

  TempTree tree_;

 private:
  std::vector<uint8_t> bufC_ = std::vector<uint8_t>(kWorkBufCSize);
  uint8_t* savedBufC_ = nullptr;
};
