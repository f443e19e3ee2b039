#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The headless backend's input: one action a line. A file is read whole before the program
// starts; a FIFO or pipe is read as the program runs.
//   move X Y | press [left|right|middle] | release [BUTTON] | click X Y | wheel up|down [N]
//   key NAME | type TEXT | wait N | screenshot FILE | # comment
enum class ActionKind { Move, Press, Release, Click, Wheel, Keys, Wait, Screenshot };

struct ScriptAction {
  ActionKind kind;
  int line;   // 1-based, for messages
  int x = 0;  // Move, Click
  int y = 0;
  int button = 0;              // Press, Release: the button's bit (1 left, 2 right, 4 middle)
  int notches = 0;             // Wheel: positive down (towards the user)
  std::vector<uint16_t> keys;  // Keys: BIOS key words, from key or type
  uint32_t ticks = 0;          // Wait
  std::string file;            // Screenshot
};

// A script that arrives while the program runs (a FIFO or a pipe): lines are parsed as they come.
class ScriptStream {
 public:
  ScriptStream(int fd, std::string name);
  ~ScriptStream();
  ScriptStream(const ScriptStream&) = delete;
  ScriptStream& operator=(const ScriptStream&) = delete;

  enum class Pull { Lines, Nothing, End, Error };
  // Appends the actions of the lines that have arrived, waiting up to timeoutMs for some.
  Pull Read(int timeoutMs, std::vector<ScriptAction>* out, std::string* error);

 private:
  bool TakeLines(std::vector<ScriptAction>* out, std::string* error, bool final);

  int fd_;
  std::string name_;
  std::string pending_;  // a line not yet ended
  int lineNo_ = 0;
};

struct InputScript {
  std::string name;  // the file, for messages
  std::vector<ScriptAction> actions;
  std::unique_ptr<ScriptStream> stream;  // more lines to come, or none
};

// A line that cannot be understood fails the whole script with "NAME:LINE: why" in *error.
bool ParseInputScript(std::string_view text, std::string_view name, InputScript* out,
                      std::string* error);
// Opens a script: a regular file is parsed whole; a FIFO waits for its writer and streams.
bool LoadInputScript(const std::string& path, InputScript* out, std::string* error);
