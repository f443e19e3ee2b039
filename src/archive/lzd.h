#pragma once

#include <cstdint>

#include "archive/member_output.h"

enum : int16_t {
  kLzdOk = 0,
  kLzdNoMemory = 1,   // no memory for the dictionary, or the first read failed
  kLzdBadStream = 3,  // read error, stream ended or damaged, string too long for the stack
};

// Decodes the LZW stream at the file's position (9 to 13 bit codes, clear code 256, end code
// 257) into the output, in pieces of at most 1,019 bytes, advancing its running CRC.
int16_t LzdDecode(int handle, MemberOutput& out);

// Gives back the dictionary, which is otherwise kept from the first decoding on.
void LzdReset();
