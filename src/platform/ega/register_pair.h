#pragma once

#include <cstdint>

// One register of a block reached through an index port and the data port after it: the index
// port selects a register, the data port writes the selected one. Only the register at `reg` is
// kept; writes to the others are ignored.
class RegisterPair {
 public:
  constexpr RegisterPair(uint16_t indexPort, uint8_t reg, uint8_t mask, uint8_t initial)
      : indexPort_(indexPort), reg_(reg), mask_(mask), initial_(initial), value_(initial) {}

  uint8_t value() const { return value_; }

  void Write(uint16_t port, uint8_t v) {
    if (port == indexPort_) {
      index_ = v;
    } else if (port == indexPort_ + 1 && index_ == reg_) {
      value_ = v & mask_;
    }
  }

  void Reset() {
    index_ = 0;
    value_ = initial_;
  }

 private:
  uint16_t indexPort_;
  uint8_t reg_;
  uint8_t mask_;
  uint8_t initial_;
  uint8_t index_ = 0;
  uint8_t value_;
};
