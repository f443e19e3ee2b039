#pragma once

#include <string>

// Input lines that drive the Print Options dialog of the demo atlas's first map.
namespace print_dialog {

// Baselines of the dialog's rows: the dialog is 135 pixels high, centred on the screen.
enum Row { kGraphics, kText, kFormat, kDest };
inline constexpr int kRowY[] = {133, 147, 161, 175};
inline constexpr int kValueX = 240;

// Clicks a row's value, then choice `pick` of the list that opens with choice `current` over
// the value.
inline std::string Choose(Row row, int current, int pick) {
  int y = kRowY[row] - 3;
  std::string x = std::to_string(kValueX) + " ";
  return "click " + x + std::to_string(y) + "\nwait 1\nclick " + x +
         std::to_string(y + 14 * (pick - current)) + "\nwait 1\n";
}

// The choices of one Print: the Format list index (1, HP LaserJet II, is the default) and the
// Destination list index (8, Disk, is the default).
struct Choices {
  bool graphics = true;
  bool text = false;  // the first text item of the map, "Country"
  int format = 1;
  int dest = 8;
};

// The opening screen acknowledged, the atlas's groups defined, then one Print with those
// choices; `before` runs just before the dialog opens (a screenshot of the map).
inline std::string PrintScript(const Choices& c, const std::string& before = "") {
  std::string s = "wait 5\nkey Enter\nwait 10\n" + before + "key P\nkey Enter\nwait 2\n";
  if (!c.graphics) s += Choose(kGraphics, 1, 0);
  if (c.text) s += Choose(kText, 0, 2);
  if (c.format != 1) s += Choose(kFormat, 1, c.format);
  if (c.dest != 8) s += Choose(kDest, 8, c.dest);
  // A key read while the job prints would interrupt it: the script waits until it is done.
  return s + "key g\nwait 1\nkey Enter\nwait 2\n";
}

}  // namespace print_dialog
