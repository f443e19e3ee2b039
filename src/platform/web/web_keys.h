#pragma once

#include <cstdint>
#include <string_view>

// The BIOS key of a browser key (a KeyboardEvent's key value): a printable ASCII character, or a
// named key such as "Enter", "ArrowUp" or "F5"; 0 for any other. The browser has already applied
// NumLock to the keypad.
uint16_t BiosKeyOfDomKey(std::string_view key);
