/*
 * Checks the step from script text to a list of actions. ParseInputScript either fills the list,
 * one action for each line that is neither blank nor a comment, or returns false with a message of
 * the form "NAME:LINE: why". One table fixes the accepted forms and another the messages, and the
 * sweep then holds damaged text to the same two outcomes. Line numbers start at 1 and count
 * skipped lines too, so they match what an editor shows.
 */
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/bios/keyboard.h"
#include "support/sweep.h"

namespace {

// Builds expected codes with the same KeyForChar the keyboard side offers, so the table below can
// name characters instead of scan codes.
std::vector<uint16_t> KeysOf(std::string_view text) {
  std::vector<uint16_t> keys;
  for (char c : text) keys.push_back(KeyForChar(c));
  return keys;
}

TEST(InputScript, ParsesEveryAction) {
  // Several lines test what is kept. After "key" one space is the separator and a second one is
  // the key itself. "type" keeps its double and trailing spaces, and '#' starts a comment only at
  // the start of a line, not after "key". Action, button and key names match in either case, a CR
  // at the line end is dropped, and the last line needs no line end.
  const char* text =
      "# a comment\n"
      "move 10 20\n"
      "   \n"
      "  click 639 349\n"
      "press\n"
      "press right\n"
      "Release MIDDLE\n"
      "key a\n"
      "key  \n"
      "key Enter\n"
      "key esc\r\n"
      "key F10\n"
      "key f1\n"
      "key PgDn\n"
      "key #\n"
      "type Hi  there \n"
      "wait 18\n"
      "screenshot out dir/shot.png\n"
      "move -3 0";
  struct Expect {
    ActionKind kind;
    int line;
    // For button, 1 is left, 2 right and 4 middle. A bare "press" means left, while move and click
    // leave it 0.
    int x, y, button;
    std::vector<uint16_t> keys;
    uint32_t ticks;
    std::string file;
  };
  const Expect expected[] = {
      {ActionKind::Move, 2, 10, 20, 0, {}, 0, ""},
      {ActionKind::Click, 4, 639, 349, 0, {}, 0, ""},
      {ActionKind::Press, 5, 0, 0, 1, {}, 0, ""},
      {ActionKind::Press, 6, 0, 0, 2, {}, 0, ""},
      {ActionKind::Release, 7, 0, 0, 4, {}, 0, ""},
      {ActionKind::Keys, 8, 0, 0, 0, KeysOf("a"), 0, ""},
      {ActionKind::Keys, 9, 0, 0, 0, KeysOf(" "), 0, ""},
      {ActionKind::Keys, 10, 0, 0, 0, {kKeyEnter}, 0, ""},
      {ActionKind::Keys, 11, 0, 0, 0, {kKeyEscape}, 0, ""},
      {ActionKind::Keys, 12, 0, 0, 0, {0x4400}, 0, ""},
      {ActionKind::Keys, 13, 0, 0, 0, {kKeyF1}, 0, ""},
      {ActionKind::Keys, 14, 0, 0, 0, {kKeyPgDn}, 0, ""},
      {ActionKind::Keys, 15, 0, 0, 0, KeysOf("#"), 0, ""},
      {ActionKind::Keys, 16, 0, 0, 0, KeysOf("Hi  there "), 0, ""},
      {ActionKind::Wait, 17, 0, 0, 0, {}, 18, ""},
      {ActionKind::Screenshot, 18, 0, 0, 0, {}, 0, "out dir/shot.png"},
      {ActionKind::Move, 19, -3, 0, 0, {}, 0, ""},
  };
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, "ev", &script, &error)) << error;
  // Must hold before the loop, which indexes the table by the position in the list. All fields are
  // then compared, so an action may not set one that its kind has no use for.
  ASSERT_EQ(script.actions.size(), std::size(expected));
  for (size_t i = 0; i < script.actions.size(); ++i) {
    const ScriptAction& a = script.actions[i];
    const Expect& e = expected[i];
    SCOPED_TRACE(e.line);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.line, e.line);
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    EXPECT_EQ(a.button, e.button);
    EXPECT_EQ(a.keys, e.keys);
    EXPECT_EQ(a.ticks, e.ticks);
    EXPECT_EQ(a.file, e.file);
  }
}

TEST(InputScript, ReportsTheLineThatCannotBeUnderstood) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "ev:1: unknown action 'jump'"},
      {"# c\n\nmove 1 2\nmove 1", "ev:4: move needs X Y"},
      {"move 1 2 3", "ev:1: move needs X Y"},
      {"click a b", "ev:1: click needs X Y"},
      {"move 1 40000", "ev:1: move needs X Y"},
      {"press left right", "ev:1: button must be left, right or middle"},
      {"release sideways", "ev:1: button must be left, right or middle"},
      {"key F11", "ev:1: unknown key 'F11'"},
      {"key Ctrl", "ev:1: unknown key 'Ctrl'"},
      {"key", "ev:1: unknown key ''"},
      {"type", "ev:1: type needs text"},
      {"type caf\xC3\xA9", "ev:1: type takes printable characters only"},
      {"wait", "ev:1: wait needs a number of ticks"},
      {"wait -1", "ev:1: wait needs a number of ticks"},
      {"wait 1.5", "ev:1: wait needs a number of ticks"},
      {"screenshot   ", "ev:1: screenshot needs a file name"},
      {"wheel", "ev:1: wheel needs up or down and a number of notches (1-99)"},
      {"wheel left", "ev:1: wheel needs up or down and a number of notches (1-99)"},
      {"wheel up 0", "ev:1: wheel needs up or down and a number of notches (1-99)"},
      {"wheel down 2 3", "ev:1: wheel needs up or down and a number of notches (1-99)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputScript script;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, "ev", &script, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScript, MissingFileNamesIt) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(LoadInputScript("/nonexistent/ev.txt", &script, &error));
  // No line number here, since no line was read; the reason is the system's own text.
  EXPECT_EQ(error, "/nonexistent/ev.txt: No such file or directory");
}

// A damaged script: taken with its actions in line order, or refused with "NAME:LINE: why" for
// a line the script has.
TEST(InputScript, SweepOfADamagedScript) {
  const std::string text =
      "# every action\nmove 320 175\npress\nrelease left\npress right\nrelease right\n"
      "click 10 5\nkey Enter\nkey F10\nkey PgDn\ntype Hello, world\twait\nwait 18\n"
      "screenshot out.png\n";
  auto parse = [](const sweep::Bytes& bytes, const std::string&) {
    std::string damaged(bytes.begin(), bytes.end());
    auto lines = static_cast<int>(std::count(damaged.begin(), damaged.end(), '\n')) + 1;
    InputScript script;
    std::string error;
    if (!ParseInputScript(damaged, "s.txt", &script, &error)) {
      std::smatch m;
      // "[^]+" also matches line ends, since a message may quote damaged bytes. A failed ASSERT
      // leaves just this lambda, not the whole test.
      ASSERT_TRUE(std::regex_match(error, m, std::regex("s\\.txt:([0-9]+): [^]+"))) << error;
      EXPECT_LE(std::stoi(m[1]), lines) << error;
      return;
    }
    int last = 0;
    for (const ScriptAction& a : script.actions) {
      // Line numbers may repeat but not go back, and none may lie past the end of the text.
      EXPECT_GE(a.line, last);
      EXPECT_LE(a.line, lines);
      last = a.line;
    }
  };
  sweep::Bytes bytes(text.begin(), text.end());
  sweep::Truncations(bytes, parse);
  sweep::Damage(bytes, parse);
}

}  // namespace
