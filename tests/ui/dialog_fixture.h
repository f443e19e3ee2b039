#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/input_script.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_test_util.h"
#include "support/app_fixture.h"

// Hands the program one key a poll, after letting the test look at the screen; when the keys
// are used up the run ends, as when an input script ends.
class KeyFeed : public Backend {
 public:
  KeyFeed(std::vector<uint16_t> keys, std::function<void(size_t given)> look = {})
      : keys_(std::move(keys)), look_(std::move(look)) {}
  int StartDisplay(int, int) override { return 0; }
  void StopDisplay() override {}
  bool Poll() override {
    if (look_) look_(next_);
    if (next_ == keys_.size()) {
      RequestHostQuit();
      return false;
    }
    PushKey(keys_[next_++]);
    return true;
  }
  uint32_t Ticks() override { return static_cast<uint32_t>(next_); }

 private:
  std::vector<uint16_t> keys_;
  std::function<void(size_t)> look_;
  size_t next_ = 0;
};

// The keys of the key and type lines of an input script.
inline std::vector<uint16_t> ScriptKeys(const std::string& script) {
  InputScript parsed;
  std::string error;
  EXPECT_TRUE(ParseInputScript(script, "keys", &parsed, &error)) << error;
  std::vector<uint16_t> keys;
  for (const ScriptAction& a : parsed.actions)
    keys.insert(keys.end(), a.keys.begin(), a.keys.end());
  return keys;
}

// Reads n characters back from the screen, drawn from x (screen coordinates) on a baseline, white
// on black (or black on white when inverse). The cells' bottom row is not compared: a frame may
// clip it. '?' for a cell that is no glyph.
inline std::string ReadBack(int x, int baseline, int n, bool inverse = false) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    char found = '?';
    for (int c = 32; c <= 126 && found == '?'; ++c) {
      const uint8_t* rows = GlyphRows(static_cast<uint8_t>(c));
      bool same = true;
      for (int r = 0; r < kCharHeight - 1 && same; ++r) {
        for (int b = 0; b < kCharWidth && same; ++b) {
          bool ink = (rows[r] >> (7 - b)) & 1;
          int want = ink != inverse ? 15 : 0;
          same = ScreenPixel(x + i * kCharWidth + b, baseline - kCharAscent + r) == want;
        }
      }
      if (same) found = static_cast<char>(c);
    }
    out += found;
  }
  return out;
}
