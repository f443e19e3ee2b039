#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/zoo_format.h"

// A member ready to be written: its packed bytes and what the directory says about them.
struct PackedMember {
  std::string name;  // at most 12 characters
  uint8_t method = kZooStored;
  uint16_t crc = 0;  // of the unpacked bytes
  uint32_t orgSize = 0;
  uint16_t date = 0;  // DOS date and time
  uint16_t time = 0;
  std::vector<uint8_t> data;
};

// Packs the bytes with LZW, or stores them when asked to, when packing would not make them
// smaller, or when they are empty (a clear code followed by the end code does not decode as
// nothing everywhere).
PackedMember PackMember(std::string name, const std::vector<uint8_t>& bytes, bool store,
                        uint16_t date, uint16_t time);

// The whole archive: header, then per member its directory entry, the data leader and the
// data, then the entry that ends the chain.
std::vector<uint8_t> BuildArchive(const std::vector<PackedMember>& members);

// Reads the members of an archive as they are packed; false with a reason on failure.
bool ReadArchiveMembers(const char* path, std::vector<PackedMember>* members, std::string* error);
