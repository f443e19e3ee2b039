// SetWindowTitle hands the backend a terminated name, also from a full fixed-size field.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "support/title_backend.h"

namespace {

TEST(WindowTitle, NamesEndAtTheirNulOrTheirField) {
  TitleBackend backend;
  SetBackend(&backend);
  const char field[4] = {'U', 't', 'a', 'h'};  // all four used: no NUL
  struct Case {
    const char* name;
    size_t max;
    const char* shown;
  } cases[] = {
      {"United States", SIZE_MAX, "United States"},
      {field, sizeof field, "Utah"},
      {"Ohio\0junk", 9, "Ohio"},
      {nullptr, SIZE_MAX, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SetWindowTitle(c.name, c.max);
    EXPECT_EQ(backend.shown, c.shown);
  }
  SetBackend(nullptr);
  SetWindowTitle("no window");  // the null backend ignores it
}

}  // namespace
