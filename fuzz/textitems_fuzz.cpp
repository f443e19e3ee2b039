// A text item file: the text source decodes it the same from a file and from the extraction
// buffers; LoadTextFile gives the same items with texts kept in memory and with texts read again
// from the file (-m); every item word-wraps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/extract_buffers.h"
#include "core/startup.h"
#include "fuzz_files.h"
#include "platform/dos/stream.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/formattext.h"
#include "text/textitems.h"
#include "text/textsource.h"
#include "text/textwindow.h"

namespace {

struct Loaded {
  int16_t count = 0;
  std::string headings[kMaxTextItems];
  std::string texts[kMaxTextItems];
  bool kept[kMaxTextItems] = {};
};

Loaded Load(int16_t onDisk) {
  textOnDisk = onDisk;
  if (LoadTextFile("items.txt") != 0) std::abort();
  Loaded out;
  out.count = textItemCount;
  for (int i = 0; i < textItemCount; ++i) {
    char title[kTextHeadingLength + 1];
    out.headings[i] = TextItemTitle(&textItems[i], title);
    out.kept[i] = textItems[i].body != nullptr;
    if (TextSourceOpenItem(static_cast<int16_t>(i)) != 0) std::abort();
    for (int c; (c = TextSourceRead()) >= 0;) out.texts[i] += static_cast<char>(c);
    TextSourceClose();
  }
  return out;
}

// What keeping a text in memory makes of it: CR as a space, other control codes dropped.
std::string AsKept(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\r') {
      out += ' ';
    } else if (c == '\n' || c == '\t' || c >= 32) {
      if (c != 127) out += static_cast<char>(c);
    }
  }
  return out;
}

void CompareDecoding(const std::string& path, const uint8_t* data, size_t size) {
  if (size > static_cast<size_t>(kWorkBufCSize + kWorkBufASize)) return;
  ExtractReset();
  size_t primary = std::min<size_t>(size, kWorkBufCSize);
  std::memcpy(workBufC, data, primary);
  std::memcpy(workBufA, data + primary, size - primary);
  extractCountC = static_cast<uint16_t>(primary);
  extractCountA = static_cast<uint16_t>(size - primary);
  TextSourceRewind();
  DosStream* file = DosFopen(path.c_str(), "rb");
  if (!file) std::abort();
  for (;;) {
    int a = TextSourceGetc(file);
    if (a != TextSourceGetc(nullptr)) std::abort();
    if (a < 0) break;
  }
  DosFclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzDir() + "/items.txt";
  static const bool ready = [] {
    FuzzWorkBuffers();
    snprintf(APATH, kPathListSize, "%s", FuzzDir().c_str());
    return true;
  }();
  (void)ready;
  FuzzWriteFile(path, data, size);
  CompareDecoding(path, data, size);

  Loaded kept = Load(0);
  Loaded onDisk = Load(1);
  if (kept.count != onDisk.count) std::abort();
  for (int i = 0; i < kept.count; ++i) {
    if (kept.headings[i] != onDisk.headings[i]) std::abort();
    // An item none of whose characters could be kept is read from the file.
    const std::string& expected = kept.kept[i] ? AsKept(onDisk.texts[i]) : onDisk.texts[i];
    if (kept.texts[i] != expected) std::abort();
    if (TextSourceOpenItem(static_cast<int16_t>(i)) != 0) std::abort();
    FormatText(69 * 8);
    TextSourceClose();
    TextReset();
  }
  ResetTextItems();
  return 0;
}
