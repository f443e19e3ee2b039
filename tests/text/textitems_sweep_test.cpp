// Damaged text item files, their texts kept and on disk: every load ends in status 0 with at
// most the table's items, and each item starts within the file, reads back as many characters
// as its length says, and formats into the text buffer (the sanitizer build checks every
// access).
#include <gtest/gtest.h>

#include "support/sweep.h"
#include "textitems_fixture.h"

namespace {

class TextItemsSweepTest : public TextItemsTest {
 protected:
  void Load(const sweep::Bytes& bytes, const std::string&) {
    archive_test::WriteFile(dir_ / "items.txt", bytes);
    ASSERT_EQ(LoadTextFile("items.txt"), 0);
    ASSERT_LE(textItemCount, kMaxTextItems);
    for (int n = 0; n < textItemCount; ++n) {
      SCOPED_TRACE("item " + std::to_string(n));
      const TextItem& item = textItems[n];
      EXPECT_GE(item.offset, 0);
      EXPECT_LE(item.offset, static_cast<int32_t>(bytes.size()));
      // A kept text drops the control codes that the length counts.
      auto read = static_cast<int32_t>(ItemText(n).size());
      if (textOnDisk) {
        EXPECT_EQ(read, item.length);
      } else {
        EXPECT_LE(read, item.length);
      }
      TextReset();
      ASSERT_EQ(TextSourceOpenItem(static_cast<int16_t>(n)), 0);
      FormatText(TextFormatLimit());
      TextSourceClose();
    }
  }
  auto Reader() {
    return [this](const sweep::Bytes& b, const std::string& what) { Load(b, what); };
  }
};

TEST_F(TextItemsSweepTest, EveryTruncationAndDamage) {
  std::string file;
  for (const char* heading : {".Climate|climate\r\n", ".Rivers|\r\n", ".|plain\r\n"}) {
    file += heading;
    file += "The text of the item runs over several lines, with tabs\tand a very long word ";
    file += std::string(90, 'w') + "\r\n\r\n";
  }
  file += "\x1a trailing bytes after the end mark";
  sweep::Bytes bytes = archive_test::ToBytes(file);
  for (int16_t disk : {0, 1}) {
    SCOPED_TRACE(disk ? "texts on disk" : "texts kept");
    textOnDisk = disk;
    sweep::Truncations(bytes, Reader());
    sweep::Damage(bytes, Reader());
  }
}

}  // namespace
