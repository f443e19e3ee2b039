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

}  // namespace
