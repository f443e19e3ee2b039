#pragma once

#include <string>
#include <vector>

// The long options the host takes out of the command line before the program sees it.

enum class BackendKind { Window, Headless };
enum class HostAction { Run, Help, Version };
enum class WindowMode { Windowed, Fullscreen };
enum class Aspect { FourThree, Square };

struct WindowLook {
  int scale = 1;  // 1..8
  WindowMode mode = WindowMode::Windowed;
  Aspect aspect = Aspect::FourThree;
  // Given on the command line: they win over the size and state the window remembers, and a
  // given scale keeps the screen at whole multiples when the window is resized.
  bool scaleGiven = false;
  bool modeGiven = false;
};

struct DriveMapping {
  char letter;  // upper case
  std::string dir;
};

struct PortMapping {
  int port;  // 0 = LPT1 / COM1
  std::string path;
};

struct HostOptions {
  HostAction action = HostAction::Run;
  BackendKind backend = BackendKind::Window;
  std::string eventsFile;      // empty: no input script
  std::string screenshotFile;  // empty: none at the end
  bool copyFailures = false;   // failure windows also to standard error
  WindowLook look;
  std::vector<DriveMapping> drives;  // in command-line order
  std::vector<PortMapping> printers;
  std::vector<PortMapping> serials;
  std::vector<std::string> programArgs;  // what the program gets, its name first
};

// Takes the host options out of argv. --help or --version stops the parse and sets the action.
// A bare "--" ends them: it and everything after it go to the
// program untouched, as does every argument not beginning with "--". Returns false with the fault
// in *error ("unknown option --x") when an option is unknown or malformed.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error);

// What --help prints: the host options and the program's switches.
const char* HostHelp();
// What --version prints.
const char* HostVersion();
