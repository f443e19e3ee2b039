#pragma once

// Damage sweeps over a fixture file: the reader runs on every truncation of it (each length
// from 0 to its size less one) and on rounds of random damage to about 1 % of its bytes (at
// least one), with a fixed seed so a failure repeats. Each run must end within a time limit;
// the reader's own checks (a status, a message, what must stay unchanged) go in the callback.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sweep {

using Bytes = std::vector<uint8_t>;

// Generous for a sanitizer build; a reader that loops or thrashes takes far longer.
inline constexpr auto kTimeLimit = std::chrono::seconds(2);
inline constexpr int kDamageRounds = 1000;

// Runs read(bytes, what) once, timed; what names the input in messages.
template <typename Read>
void TimedRead(Read& read, const Bytes& bytes, const std::string& what) {
  SCOPED_TRACE(what);
  auto start = std::chrono::steady_clock::now();
  read(bytes, what);
  EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeLimit) << what << " took too long";
}

// Every truncation; stride > 1 takes every stride-th length past the first 512 bytes, for
// files too big to read at every length.
template <typename Read>
void Truncations(const Bytes& file, Read read, size_t stride = 1) {
  for (size_t n = 0; n < file.size(); n += n < 512 ? 1 : stride) {
    TimedRead(read, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n)),
              "cut to " + std::to_string(n) + " bytes");
    if (::testing::Test::HasFailure()) return;
  }
}

// Rounds of damage: about 1 % of the bytes, each set to a random value.
template <typename Read>
void Damage(const Bytes& file, Read read, int rounds = kDamageRounds) {
  std::mt19937 random(16);
  std::uniform_int_distribution<size_t> at(0, file.size() - 1);
  std::uniform_int_distribution<int> value(0, 255);
  size_t count = std::max<size_t>(1, file.size() / 100);
  for (int round = 0; round < rounds; ++round) {
    Bytes bytes = file;
    for (size_t i = 0; i < count; ++i) bytes[at(random)] = static_cast<uint8_t>(value(random));
    TimedRead(read, bytes, "damage round " + std::to_string(round));
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace sweep
