// Text items on paper: the item's title and text as the text source reads them, kept in memory
// or read again from the file.
#include <gtest/gtest.h>

#include "core/startup.h"
#include "print/text_print.h"
#include "print_fixture.h"
#include "state/paths.h"
#include "text/textitems_fixture.h"

namespace printtest {
namespace {

class PrintTextItemTest : public TextItemsTest {};

TEST_F(PrintTextItemTest, PrintsTheItemsOfAFile) {
  Write("items.txt",
        ".Rivers\r\nThe Missouri and\r\nthe Ohio.\r\n.Lakes|Big lakes\r\nSuperior\r\n"
        ".|Only a label\r\nshort\r\n");
  const struct {
    int16_t item;
    std::string printed;
  } cases[] = {
      {0, "\n\nRivers\nThe Missouri and\nthe Ohio.\n"},
      {1, "\n\nLakes\nSuperior\n"},
      {2, "\n\nOnly a label\nshort\n"},
      {3, ""},  // no such item: nothing, and no failure
  };
  for (bool onDisk : {false, true}) {
    textOnDisk = onDisk;
    ASSERT_EQ(LoadTextFile("items.txt"), 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(onDisk ? "read again, item " : "kept, item ") +
                   std::to_string(c.item));
      pageLayout = {0, 0, 0, 0, 0, 0, 0};
      Sink sink;
      EXPECT_EQ(PrintTextItem(&sink, c.item, 0, SinkWrite), 0);
      EXPECT_EQ(sink.bytes, c.printed);
    }
  }
  textOnDisk = false;
}

}  // namespace
}  // namespace printtest
