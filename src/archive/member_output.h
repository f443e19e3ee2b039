#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/crc16.h"

// Where the unpacked bytes of an archive member go: a writer for the bytes and the running CRC
// over every byte handed to it (also those the writer drops).
struct MemberOutput {
  void (*write)(void* context, const uint8_t* data, size_t n);
  void* context;
  uint16_t crc;
};

inline void MemberPut(MemberOutput& out, const uint8_t* data, size_t n) {
  out.crc = Crc16Update(out.crc, data, n);
  out.write(out.context, data, n);
}
