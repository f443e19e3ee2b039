#include "archive/crc16.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"

namespace {

using archive_test::Bytes;

uint16_t Crc(const Bytes& b) {
  return Crc16Update(0, b.data(), b.size());
}

TEST(Crc16, KnownValues) {
  EXPECT_EQ(Crc(archive_test::ToBytes("123456789")), 0xBB3D);
  EXPECT_EQ(Crc({}), 0x0000);
  // The CRC of a single byte from 0 is that byte's table entry.
  EXPECT_EQ(Crc({0x01}), 0xC0C1);
  EXPECT_EQ(Crc({0x80}), 0xA001);
  EXPECT_EQ(Crc({0xFF}), 0x4040);
}

TEST(Crc16, PiecesGiveTheWholeCrc) {
  Bytes data = archive_test::RandomBytes(1000);
  uint16_t whole = Crc(data);
  for (size_t piece : {1, 3, 7, 8, 9, 64, 999}) {
    SCOPED_TRACE(piece);
    uint16_t crc = 0;
    for (size_t at = 0; at < data.size(); at += piece)
      crc = Crc16Update(crc, data.data() + at, std::min(piece, data.size() - at));
    EXPECT_EQ(crc, whole);
  }
}

// Bit by bit, as the CRC is defined.
uint16_t BitwiseCrc(uint16_t crc, const uint8_t* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

TEST(Crc16, EveryLengthStartAndInitialValue) {
  // Long runs go by carry-less multiplies where the processor has them, short ones by table.
  Bytes data = archive_test::RandomBytes(4096 + 16);
  for (size_t start = 0; start < 16; start += 5) {
    for (size_t n = 0; n <= 600; ++n) {
      uint16_t init = static_cast<uint16_t>(n * 40503u);
      ASSERT_EQ(Crc16Update(init, data.data() + start, n), BitwiseCrc(init, data.data() + start, n))
          << "start " << start << ", " << n << " bytes";
    }
  }
  EXPECT_EQ(Crc16Update(0x1234, data.data(), 4096), BitwiseCrc(0x1234, data.data(), 4096));
}

}  // namespace
