/*
 * Drives the one-line prompt with scripted keys and checks the text it returns, the place of its
 * Window and what the field shows after an edit. RunPrompt turns the script into keys, installs a
 * KeyFeed as the backend and calls prompt. The feed calls the look callback before it hands over a
 * key, so a look given n sees the screen after n keys. PromptFrame finds the open Window, and the
 * pixel checks measure from its frame.
 */
#include "ui/prompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/dialog_fixture.h"

namespace {

using PromptTest = AppTest;

// The prompt Window while it is open.
const Rect* PromptFrame() {
  // The pointer returned leads into the Window record, so it holds only while the prompt is open;
  // the callbacks ask again at each look.
  for (Window* w = windowList; w; w = w->next) {
    if (std::string(w->name) == "prompt") return &w->frame;
  }
  return nullptr;
}

std::string RunPrompt(const char* label, const char* preset, const std::string& script,
                      std::function<void(size_t)> look = {}) {
  KeyFeed feed(ScriptKeys(script), std::move(look));
  SetBackend(&feed);
  const char* result = prompt(label, preset);
  // The feed is a local object, so the backend must let go of it before this function returns.
  SetBackend(nullptr);
  // KeyFeed requests a host quit when its keys run out; left set, the request would carry over
  // into the next prompt.
  ResetHostQuit();
  // Keeps a null result apart from an empty text, which is a valid answer.
  return result ? result : "<none>";
}

TEST_F(PromptTest, Editing) {
  struct Case {
    const char* name;
    std::optional<std::string> preset;
    const char* script;
    std::string expected;
  };
  // The field holds 63 characters, so these two presets leave room for one more and for none.
  const std::string a62(62, 'a');
  const std::string a63(63, 'a');
  // The first key decides what becomes of a preset: a letter, Esc or Tab removes it, while Left,
  // Right, Del and Backspace edit it from a cursor at its end. In the full-field case two Lefts
  // put the cursor on the last a; typing b there makes 61 a's, b, a, z, which is 64 characters, so
  // the z drops off.
  const Case cases[] = {
      {"Enter at once keeps the preset", "NONAME", "key Enter", "NONAME"},
      {"Enter at once without a preset", std::nullopt, "key Enter", ""},
      {"a letter replaces the preset", "NONAME", "type x\nkey Enter", "x"},
      {"Right keeps the preset and appends", "NONAME", "key Right\ntype x\nkey Enter", "NONAMEx"},
      {"Left keeps the preset and inserts", "NONAME", "key Left\ntype x\nkey Enter", "NONAMxE"},
      {"Escape only removes the preset", "NONAME", "key Esc\nkey Enter", ""},
      {"Tab removes the preset, then types nothing", "NONAME", "key Tab\ntype ab\nkey Enter", "ab"},
      {"a preset is cut to 63", a63 + "bc", "key Enter", a63},
      {"insert in the middle", std::nullopt, "type abd\nkey Left\ntype c\nkey Enter", "abcd"},
      {"overwrite in the middle", std::nullopt,
       "type abcd\nkey Left\nkey Left\nkey Ins\ntype XY\nkey Enter", "abXY"},
      {"overwrite at the end appends", std::nullopt, "key Ins\ntype ab\nkey Enter", "ab"},
      {"Ins twice is insert again", std::nullopt,
       "type ac\nkey Left\nkey Ins\nkey Ins\ntype b\nkey Enter", "abc"},
      {"Backspace removes before the cursor", std::nullopt,
       "type abcd\nkey Left\nkey Backspace\nkey Enter", "abd"},
      {"Del removes at the cursor", std::nullopt,
       "type abcd\nkey Left\nkey Left\nkey Del\nkey Enter", "abd"},
      {"Backspace and Left at the start do nothing", std::nullopt,
       "type ab\nkey Left\nkey Left\nkey Left\nkey Backspace\ntype x\nkey Enter", "xab"},
      {"Del at the end does nothing", std::nullopt, "type ab\nkey Del\nkey Enter", "ab"},
      {"Right at the end does nothing", std::nullopt, "type ab\nkey Right\ntype c\nkey Enter",
       "abc"},
      {"Del on the preset keeps the rest", "NONAME", "key Left\nkey Left\nkey Del\nkey Enter",
       "NONAE"},
      {"Backspace on the preset keeps the rest", "NONAME", "key Backspace\nkey Enter", "NONAM"},
      {"the 63rd character can be typed", a62, "key Right\ntype b\nkey Enter", a62 + "b"},
      {"a 64th at the end is ignored (insert)", a63, "key Right\ntype b\nkey Enter", a63},
      {"a 64th at the end is ignored (overwrite)", a63, "key Right\nkey Ins\ntype b\nkey Enter",
       a63},
      {"inserting into a full field pushes the last out", a62 + "z",
       "key Left\nkey Left\ntype b\nkey Enter", std::string(61, 'a') + "ba"},
      {"control keys and F keys type nothing", std::nullopt, "key F1\nkey Up\ntype a\nkey Enter",
       "a"},
      {"the run ending finishes the edit", std::nullopt, "type abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without a preset passes null, not an empty string.
    EXPECT_EQ(RunPrompt("Filename: ", c.preset ? c.preset->c_str() : nullptr, c.script),
              c.expected);
    EXPECT_EQ(windowList, nullptr) << "the Window is closed";
  }
}

TEST_F(PromptTest, WindowPlaceAndHiddenPointer) {
  struct Case {
    const char* name;
    std::string label;
    // Edges are inclusive: 610 pixels from 15 end at 624, which leaves 15 on each side of a
    // 640-pixel screen.
    Rect frame;
  };
  // " Filename: " + 64 digits + " ": 76 characters, 608 + 2 pixels.
  const Case cases[] = {
      {"Filename", "Filename: ", {15, 327, 624, 342}},
      {"a long label is capped at the screen width - 14", std::string(80, 'L'), {7, 327, 631, 342}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect seen{};
    int level = 0;
    RunPrompt(c.label.c_str(), nullptr, "key Enter", [&](size_t) {
      if (const Rect* f = PromptFrame()) seen = *f;
      // Read during a poll, while the prompt is still open; a level below zero means hidden.
      level = CursorLevel();
    });
    EXPECT_EQ((std::vector<int>{seen.left, seen.top, seen.right, seen.bottom}),
              (std::vector<int>{c.frame.left, c.frame.top, c.frame.right, c.frame.bottom}));
    EXPECT_LT(level, 0) << "the pointer is hidden while the prompt is up";
  }
}

TEST_F(PromptTest, ScreenShowsTheFieldAfterEachEdit) {
  // Label "Name: " puts the field at 9 + 48 = 57, Window-local. The cursor box makes its cell
  // read as '?'; a cell the text no longer covers must read as blank.
  struct Step {
    const char* key;
    std::string shown;  // after the key
  };
  // After two Lefts the cursor is on E. Typing x inserts before it, Del takes the E and Backspace
  // the x, which leaves ABCDF with the cursor on F. After Ins, y overwrites that F and z is added
  // at the end, where the cursor lies beyond the six cells read. The last Backspace takes the z
  // again.
  const Step steps[] = {
      {"key Right", "ABCDEF"},      {"key Left", "ABCDE?"}, {"key Left", "ABCD?F"},
      {"type x", "ABCDx?F"},        {"key Del", "ABCDx? "}, {"key Backspace", "ABCD? "},
      {"key Ins", "ABCD? "},        {"type y", "ABCDy?"},   {"type z", "ABCDyz"},
      {"key Backspace", "ABCDy? "},
  };
  std::string script;
  // A step must be exactly one key, because the look callback uses the number of keys given to
  // find its step.
  for (const Step& s : steps) script += std::string(s.key) + "\n";
  script += "key Enter\n";
  std::vector<std::string> seen;
  std::string preset;
  // Starts false, so the test also fails if the look after the last step never comes.
  bool frameWhole = false;
  RunPrompt("Name: ", "ABCDEF", script, [&](size_t given) {
    const Rect* f = PromptFrame();
    if (!f) return;
    int field = f->left + 57;
    // Before the first key the preset is still drawn black on white, hence the inverse reading.
    if (given == 0) preset = ReadBack(field, f->top + 12, 6, true);
    if (given == std::size(steps)) {
      frameWhole = true;
      for (int x = f->left; x <= f->right; ++x) frameWhole &= ScreenPixel(x, f->bottom) == 15;
    }
    if (given >= 1 && given <= std::size(steps)) {
      int n = static_cast<int>(steps[given - 1].shown.size());
      seen.push_back(ReadBack(field, f->top + 12, n));
    }
  });
  EXPECT_EQ(preset, "ABCDEF") << "the preset is drawn inverted";
  EXPECT_TRUE(frameWhole) << "glyph cells do not cut the frame";
  // Stops the test on a missing look, before the loop below would index past the end of seen.
  ASSERT_EQ(seen.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].key);
    EXPECT_EQ(seen[i], steps[i].shown);
  }
}

TEST_F(PromptTest, InsSwitchesTheCursorBetweenUnderlineAndBlock) {
  std::vector<std::vector<int>> rows;  // the lit rows of the box, Window-local, at each key
  std::vector<int> width;
  // There are three looks: before the first Ins, after it and after the second. With no preset the
  // field is empty, so the lit pixels belong to the cursor box.
  RunPrompt("Name: ", nullptr, "key Ins\nkey Ins\nkey Enter", [&](size_t) {
    const Rect* f = PromptFrame();
    if (!f) return;
    int field = f->left + 57;
    std::vector<int> lit;
    // The Window is 16 rows high, and rows 0 and 15 are its frame, so the scan covers the rows
    // between them.
    for (int y = 1; y <= 14; ++y) {
      if (ScreenPixel(field, f->top + y) == 15) lit.push_back(y);
    }
    rows.push_back(lit);
    // The width is measured on row 13, which is lit in both cursor shapes.
    int w = 0;
    while (ScreenPixel(field + w, f->top + 13) == 15) ++w;
    width.push_back(w);
  });
  const std::vector<int> underline{11, 12, 13};
  const std::vector<int> block{7, 8, 9, 10, 11, 12, 13};
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{underline, block, underline}));
  EXPECT_EQ(width, (std::vector<int>{8, 8, 8}));
}

}  // namespace
