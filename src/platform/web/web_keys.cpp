/*
 * Translates a browser's key names to BIOS key codes: single characters by KeyForChar, named keys
 * by a table, function keys by their number.
 */
#include "platform/web/web_keys.h"

#include "platform/bios/keyboard.h"

namespace {

struct KeyMap {
  std::string_view name;
  uint16_t key;
};

constexpr KeyMap kKeys[] = {
    {"Enter", kKeyEnter},
    {"Escape", kKeyEscape},
    {"Esc", kKeyEscape},
    {"Tab", kKeyTab},
    {"Backspace", kKeyBackspace},
    {"ArrowUp", kKeyUp},
    {"ArrowDown", kKeyDown},
    {"ArrowLeft", kKeyLeft},
    {"ArrowRight", kKeyRight},
    {"Home", kKeyHome},
    {"End", kKeyEnd},
    {"PageUp", kKeyPgUp},
    {"PageDown", kKeyPgDn},
    {"Insert", kKeyIns},
    {"Delete", kKeyDel},
};

}  // namespace

uint16_t BiosKeyOfDomKey(std::string_view key) {
  if (key.size() == 1) {
    auto c = static_cast<unsigned char>(key[0]);
    // Control characters and DEL give 0. A non-ASCII letter is several bytes in UTF-8, so it skips
    // this branch and ends at 0 too.
    return c >= 0x20 && c < 0x7F ? KeyForChar(static_cast<char>(c)) : 0;
  }
  for (const KeyMap& k : kKeys) {
    if (k.name == key) return k.key;
  }
  // F1..F10; F11 and F12 have no BIOS key here.
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] != '0') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    // The scan code is in the high byte and rises by one per key: F5 is kKeyF1 + 0x0400.
    if (n >= 1 && n <= 10) return static_cast<uint16_t>(kKeyF1 + ((n - 1) << 8));
  }
  return 0;
}
