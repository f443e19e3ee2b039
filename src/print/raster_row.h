#pragma once

#include <cstdint>

// Packs printer dots 8 to a byte, the first dot in bit 7.
class RasterRow {
 public:
  explicit RasterRow(uint8_t* out) : start_(out), out_(out) {}

  void Put(uint8_t dot) {
    byte_ = static_cast<uint8_t>(byte_ << 1 | dot);
    if (--free_ == 0) {
      *out_++ = byte_;
      byte_ = 0;
      free_ = 8;
    }
  }

  // Stores a partly filled last byte with its dots at the top; returns the bytes stored.
  int Finish() {
    if (free_ < 8) {
      *out_++ = static_cast<uint8_t>(byte_ << free_);
      byte_ = 0;
      free_ = 8;
    }
    return static_cast<int>(out_ - start_);
  }

 private:
  uint8_t* start_;
  uint8_t* out_;
  uint8_t byte_ = 0;
  int free_ = 8;
};
