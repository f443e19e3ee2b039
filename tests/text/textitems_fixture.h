#pragma once

#include <cstdio>
#include <string>

#include "archive/archive_fixture.h"
#include "core/startup.h"
#include "state/paths.h"
#include "support/text_buffer.h"
#include "text/formattext.h"
#include "text/text_fixture.h"
#include "text/textitems.h"
#include "text/textmenu.h"
#include "text/textsource.h"

// The text window fixture with a scratch directory as APATH and the extraction buffers.
class TextItemsTest : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    archive_test::EnsureWorkBuffers();
    ExtractReset();
    snprintf(APATH, kPathListSize, "%s", dir_.path().c_str());
  }

  void Write(const std::string& name, const std::string& bytes) {
    archive_test::WriteFile(dir_ / name, archive_test::ToBytes(bytes));
  }

  // Item n's text as the text source reads it; "<closed>" when it cannot be opened.
  static std::string ItemText(int n) {
    if (TextSourceOpenItem(static_cast<int16_t>(n)) != 0) return "<closed>";
    std::string out;
    for (int c; (c = TextSourceRead()) >= 0;) out += static_cast<char>(c);
    TextSourceClose();
    return out;
  }

  static std::string Heading(int n) {
    char out[kTextHeadingLength + 1];
    return TextItemHeading(&textItems[n], out);
  }
  static std::string Label(int n) {
    char out[kTextLabelLength + 1];
    return TextItemLabel(&textItems[n], out);
  }

  archive_test::TempDir dir_;
};
