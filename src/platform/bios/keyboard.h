#pragma once

#include <cstdint>

// BIOS keyboard: a key is scan code x 256 + character; extended keys have character 0.
enum : uint16_t {
  kKeyEnter = 0x1C0D,
  kKeyEscape = 0x011B,
  kKeyTab = 0x0F09,
  kKeyBackspace = 0x0E08,
  kKeyF1 = 0x3B00,  // F1..F10 are 0x3B00..0x4400
  kKeyHome = 0x4700,
  kKeyUp = 0x4800,
  kKeyPgUp = 0x4900,
  kKeyLeft = 0x4B00,
  kKeyRight = 0x4D00,
  kKeyEnd = 0x4F00,
  kKeyDown = 0x5000,
  kKeyPgDn = 0x5100,
  kKeyIns = 0x5200,
  kKeyDel = 0x5300,
};

inline constexpr int kKeyBufferSize = 16;

// True when a key waits (takes what the backend has first).
bool KeyWaiting();
// How many keys wait in the buffer; unlike KeyWaiting it does not ask the backend.
int KeyBufferCount();
// Takes the next key, waiting for one. Returns 0 when the run ends while waiting.
uint16_t ReadKey();

// For backends: puts a key into the buffer; dropped when the buffer is full.
void PushKey(uint16_t key);
// The key of a printable ASCII character (or Enter 13, Esc 27, Tab 9, Backspace 8), with the
// scan code of a US keyboard; 0 for other characters.
uint16_t KeyForChar(char c);
void ResetKeyboard();
