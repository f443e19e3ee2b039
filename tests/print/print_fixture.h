#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ega/planes.h"
#include "platform/headless/headless_backend.h"
#include "print/epson.h"
#include "print/grey_map.h"
#include "print/halftone.h"
#include "print/interrupt.h"
#include "print/laserjet.h"
#include "print/pcx.h"
#include "print/text_print.h"
#include "print/thinkjet.h"
#include "print/tiff.h"
#include "state/workbufs.h"
#include "support/app_fixture.h"
#include "support/map_picture.h"
#include "support/run_tool.h"

namespace printtest {

// An output function's destination in memory. It takes limit bytes in all and then writes
// short; calls after the first short write are counted, since a driver must stop there.
struct Sink {
  std::string bytes;
  size_t limit = SIZE_MAX;
  bool shortWritten = false;
  int callsAfterShort = 0;
  size_t largestCall = 0;
};

inline uint16_t SinkWrite(const void* data, uint16_t count, void* context) {
  Sink* s = static_cast<Sink*>(context);
  if (s->shortWritten) ++s->callsAfterShort;
  s->largestCall = std::max<size_t>(s->largestCall, count);
  size_t room = s->limit - std::min(s->limit, s->bytes.size());
  size_t n = std::min<size_t>(count, room);
  s->bytes.append(static_cast<const char*>(data), n);
  if (n < count) s->shortWritten = true;
  return static_cast<uint16_t>(n);
}

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A program state with the 640 x 350 screen, the default palette and an empty keyboard.
class PrintTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetInterruptCheck();
    saved_ = workBufC;
    workBufC = bufC_.data();
  }

  void TearDown() override {
    FreeHalftone();
    workBufC = saved_;
    AppTest::TearDown();
  }

  // Puts a picture of colour indices (640 x 350) into the screen's planes.
  static void ShowPicture(const std::vector<uint8_t>& px) {
    auto planes = testpic::PlanesOf(px);
    for (int p = 0; p < 4; ++p) std::memcpy(EgaPlane(p), planes[p].data(), planes[p].size());
  }

  static void ShowColour(uint8_t colour) {
    ShowPicture(std::vector<uint8_t>(testpic::kWidth * testpic::kHeight, colour));
  }

  // Runs f with input from an input script; the run ends when the script is used up. An Enter
  // that answered an earlier alert stays counted as a held button until some other input comes;
  // each run starts as after such input.
  static void WithScript(const std::string& text, const std::function<void()>& f) {
    heldButtons = 0;
    // A new backend starts its clock again: the key checks' last poll belongs to the old one.
    ResetInterruptCheck();
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "print", &script, &error)) << error;
    HeadlessBackend backend(std::move(script));
    SetBackend(&backend);
    f();
    SetBackend(nullptr);
    ResetHostQuit();
    runFlag = true;
  }

  static std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / ("print-" + name);
  }

 private:
  std::vector<uint8_t> bufC_ = std::vector<uint8_t>(kWorkBufCSize);
  uint8_t* saved_ = nullptr;
};

}  // namespace printtest
