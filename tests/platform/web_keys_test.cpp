/*
 * Checks that the key names a browser reports become BIOS key codes, and that names without one
 * give 0.
 */
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"

namespace {

TEST(WebKeys, BrowserKeyValuesAsTheWindowMapsThem) {
  struct Case {
    const char* key;
    uint16_t bios;
  };
  // Function keys count from F1 to F10 and only in plain spelling, so F0, F01 and F11 give 0.
  const Case cases[] = {
      {"a", KeyForChar('a')},
      {"A", KeyForChar('A')},
      {" ", KeyForChar(' ')},
      {"~", KeyForChar('~')},
      {"Enter", kKeyEnter},
      {"Escape", kKeyEscape},
      {"Tab", kKeyTab},
      {"Backspace", kKeyBackspace},
      {"ArrowUp", kKeyUp},
      {"PageDown", kKeyPgDn},
      {"Delete", kKeyDel},
      {"F1", kKeyF1},
      {"F10", 0x4400},
      {"F11", 0},
      {"F0", 0},
      {"F01", 0},
      {"Shift", 0},
      {"é", 0},
      {"\x7f", 0},
      {"", 0},
      {"Dead", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(BiosKeyOfDomKey(c.key), c.bios);
  }
}

}  // namespace
