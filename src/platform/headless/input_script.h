#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The headless backend's input: one action a line, read whole before the program starts.
//   move X Y | press [left|right|middle] | release [BUTTON] | click X Y | key NAME | type TEXT
//   wait N | screenshot FILE | # comment
enum class ActionKind { Move, Press, Release, Click, Keys, Wait, Screenshot };

struct ScriptAction {
  ActionKind kind;
  int line;   // 1-based, for messages
  int x = 0;  // Move, Click
  int y = 0;
  int button = 0;              // Press, Release: the button's bit (1 left, 2 right, 4 middle)
  std::vector<uint16_t> keys;  // Keys: BIOS key words, from key or type
  uint32_t ticks = 0;          // Wait
  std::string file;            // Screenshot
};

struct InputScript {
  std::string name;  // the file, for messages
  std::vector<ScriptAction> actions;
};

// A line that cannot be understood fails the whole script with "NAME:LINE: why" in *error.
bool ParseInputScript(std::string_view text, std::string_view name, InputScript* out,
                      std::string* error);
bool LoadInputScript(const std::string& path, InputScript* out, std::string* error);
