/*
 * Keeps pending keys in a fixed ring of kKeyBufferSize entries: head is the oldest key and count
 * says how many follow. Keys come in through PushKey, which backends call, and leave through
 * ReadKey, which polls the backend only while the ring is empty. KeyForChar is a separate table
 * lookup that leaves the ring alone.
 */
#include "platform/bios/keyboard.h"

#include "platform/backend.h"

namespace {

uint16_t keys[kKeyBufferSize];
int head = 0;
int count = 0;

// Scan codes of the US keyboard for the characters 32..126, shifted or not.
const uint8_t kScanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

}  // namespace

bool KeyWaiting() {
  CurrentBackend()->Poll();
  return count > 0;
}

uint16_t ReadKey() {
  while (count == 0) {
    // Tested only with an empty ring, so keys already buffered are still delivered after a quit
    // request.
    if (HostQuitRequested()) return 0;
    CurrentBackend()->Poll();
  }
  uint16_t key = keys[head];
  head = (head + 1) % kKeyBufferSize;
  --count;
  return key;
}

int KeyBufferCount() {
  return count;
}

void PushKey(uint16_t key) {
  if (count == kKeyBufferSize) return;
  // The first free slot, wrapped: head 14 with count 3 gives 17 % 16 = 1.
  keys[(head + count) % kKeyBufferSize] = key;
  ++count;
}

uint16_t KeyForChar(char c) {
  switch (c) {
    case '\r':
      return kKeyEnter;
    case 27:
      return kKeyEscape;
    case '\t':
      return kKeyTab;
    case '\b':
      return kKeyBackspace;
  }
  unsigned char u = static_cast<unsigned char>(c);
  if (u < 32 || u > 126) return 0;
  // 'A' is 65, entry 33 holds 0x1E, so the key is 0x1E41.
  return static_cast<uint16_t>(kScanCodes[u - 32] << 8 | u);
}

void ResetKeyboard() {
  head = count = 0;
}
