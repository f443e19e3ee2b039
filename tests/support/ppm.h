/*
 * Decodes an in-memory image into one integer per pixel, returning false on a wrong header or
 * short data with px left alone.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The pixels of a binary PPM (P6, maxval 255) as 0xRRGGBB.
inline bool ReadPpm(const std::string& bytes, int* w, int* h, std::vector<uint32_t>* px) {
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  in >> magic >> *w >> *h >> maxval;
  if (magic != "P6" || maxval != 255) return false;
  // Consumes the one whitespace byte after maxval; left in, it would shift every sample by one.
  in.get();
  size_t n = static_cast<size_t>(*w) * *h;
  std::string raw(n * 3, '\0');
  if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size()))) return false;
  px->resize(n);
  for (size_t i = 0; i < n; ++i) {
    (*px)[i] = static_cast<uint8_t>(raw[3 * i]) << 16 | static_cast<uint8_t>(raw[3 * i + 1]) << 8 |
               static_cast<uint8_t>(raw[3 * i + 2]);
  }
  return true;
}
