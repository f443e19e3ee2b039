/*
 * Splits the command line into host settings and the arguments the program gets. ParseHostOptions
 * walks argv once: it looks each long option up in kOptions, finds its value, and has Apply check
 * and store it in HostOptions. Arguments that are not host options are copied to programArgs in
 * their order. A fault ends the walk with a message and leaves the output partly filled, so it is
 * of use only after a true return.
 */
#include "platform/host_options.h"

#include <cctype>
#include <string_view>

namespace {

constexpr const char kHelp[] =
    "usage: atlas16 [host options] [program switches] [/device switches] [start-up macro]\n"
    "\n"
    "An interactive 16-colour atlas of the United States.\n"
    "\n"
    "Host options:\n"
    "  --headless          no window: a virtual clock, input from --events only\n"
    "  --events FILE       input script for --headless, one action a line (see atlas16(1))\n"
    "  --screenshot FILE   write the screen as PNG when the program ends\n"
    "  --messages          also write what every failure window says to standard error\n"
    "  --scale N           window of N times 640 x 480 (1-8), resized in whole steps\n"
    "  --fullscreen        start in full screen (Alt+Enter toggles it)\n"
    "  --aspect on|off     show 640 x 350 at 4:3 (on, the default) or with square pixels\n"
    "  --drive X=DIR       drive X: is the directory DIR (C: is the current directory)\n"
    "  --lpt N=PORT        printer port LPTn (1-4): a device or file PATH (default /dev/lpN-1;\n"
    "                      LPT1 without one is the virtual printer), printer[:QUEUE] (the\n"
    "                      print service, the default destination without QUEUE) or pdf:DIR\n"
    "                      (each job a PDF file in DIR)\n"
    "  --com N=PORT        serial port COMn (1-4): the same forms (default /dev/ttySN-1)\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of the host options: what follows goes to the program\n"
    "\n"
    "Program switches:\n"
    "  -APATHS             search paths for every file, separated by ';' (default: $APATH, .)\n"
    "  -MPATHS             search paths for macro files (default: $MPATH, else -A)\n"
    "  -SPATHS             search paths for map images (default: $SPATH, else -A)\n"
    "  -TPATHS             search paths for text files (default: $TPATH, else -A)\n"
    "  -PFILE              print settings file\n"
    "  -RLETTERS           only these drives may receive output files\n"
    "  -m                  keep text item bodies on disk, not in memory\n"
    "  -i                  the second letter table of the Index window\n"
    "  /?                  list the display and input device switches and exit\n"
    "  /E:4, /M, ...       choose the display and the input device\n"
    "  MACRO               the start-up macro; without one (and without -A, -M, -S, -T or\n"
    "                      their variables) the installed atlas is started\n";

// ATLAS16_VERSION must be a macro that expands to a string literal, as it is joined to its
// neighbours when compiled.
constexpr const char kVersion[] = "atlas16 " ATLAS16_VERSION "\n";

enum class Takes { Nothing, Value };

struct OptionForm {
  std::string_view name;
  Takes takes;
};

// A name added here needs its own branch in Apply, whose last branch treats whatever is left as a
// port: a printer for lpt, otherwise a serial port.
constexpr OptionForm kOptions[] = {
    {"headless", Takes::Nothing}, {"fullscreen", Takes::Nothing}, {"events", Takes::Value},
    {"screenshot", Takes::Value}, {"scale", Takes::Value},        {"aspect", Takes::Value},
    {"drive", Takes::Value},      {"lpt", Takes::Value},          {"com", Takes::Value},
    {"help", Takes::Nothing},     {"version", Takes::Nothing},    {"messages", Takes::Nothing},
};

// Names match exactly and in lower case, so "--Scale" is unknown. The pointer is into the static
// table and stays valid.
const OptionForm* FindOption(std::string_view name) {
  for (const OptionForm& form : kOptions) {
    if (form.name == name) return &form;
  }
  return nullptr;
}

// "N=PATH" with N in 1..4; the port comes back 0-based. "pdf:" needs its folder.
bool ParsePort(std::string_view value, PortMapping* out) {
  // The shortest valid form has three characters, so an empty path is refused: "2=" fails, while
  // "2=out" gives port 1 and path "out".
  if (value.size() < 3 || value[1] != '=' || value[0] < '1' || value[0] > '4') return false;
  out->port = value[0] - '1';
  out->path = std::string(value.substr(2));
  return out->path != "pdf:";
}

// "d=maps" gives letter D and directory "maps". Whether the directory exists is not checked here.
bool ParseDrive(std::string_view value, DriveMapping* out) {
  if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0]))) {
    return false;
  }
  out->letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
  out->dir = std::string(value.substr(2));
  return true;
}

bool ParseScale(std::string_view value, int* out) {
  // One digit only, so "10" fails on its length and "0" on its range.
  if (value.size() != 1 || value[0] < '1' || value[0] > '8') return false;
  *out = value[0] - '0';
  return true;
}

// Applies one option; false when its value is malformed.
bool Apply(std::string_view name, std::string_view value, HostOptions* out) {
  // An option that holds a single setting overwrites an earlier one, so after "--scale 2 --scale
  // 3" the scale is 3. Drives and ports are appended, and repeats are all kept.
  if (name == "headless") {
    out->backend = BackendKind::Headless;
  } else if (name == "messages") {
    out->copyFailures = true;
  } else if (name == "help") {
    out->action = HostAction::Help;
  } else if (name == "version") {
    out->action = HostAction::Version;
  } else if (name == "fullscreen") {
    out->look.mode = WindowMode::Fullscreen;
    out->look.modeGiven = true;
  } else if (name == "events") {
    out->eventsFile = std::string(value);
    return !value.empty();
  } else if (name == "screenshot") {
    out->screenshotFile = std::string(value);
    return !value.empty();
  } else if (name == "scale") {
    out->look.scaleGiven = true;
    return ParseScale(value, &out->look.scale);
  } else if (name == "aspect") {
    if (value != "on" && value != "off") return false;
    out->look.aspect = value == "on" ? Aspect::FourThree : Aspect::Square;
  } else if (name == "drive") {
    DriveMapping drive;
    if (!ParseDrive(value, &drive)) return false;
    out->drives.push_back(std::move(drive));
  } else {
    PortMapping port;
    if (!ParsePort(value, &port)) return false;
    (name == "lpt" ? out->printers : out->serials).push_back(std::move(port));
  }
  return true;
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string_view fault, std::string* error) {
  *error = std::string(fault);
  return false;
}

}  // namespace

bool ParseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error) {
  *out = HostOptions{};
  // argv may be empty, yet the program expects its name as the first argument.
  out->programArgs.push_back(argc > 0 ? argv[0] : "atlas16");
  bool ended = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Switches with a single dash, such as -A, and those with a slash pass through here too.
    if (ended || !arg.starts_with("--")) {
      out->programArgs.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      ended = true;
      // The "--" itself is passed on, so the program can also see where the host options ended.
      out->programArgs.emplace_back(arg);
      continue;
    }
    size_t eq = arg.find('=');
    // The name lies between the dashes and the first "=": in "--drive=D=maps" that sign is at 7,
    // so the name is the 5 characters "drive" and the value "D=maps".
    std::string_view name = arg.substr(2, eq == std::string_view::npos ? arg.npos : eq - 2);
    const OptionForm* form = FindOption(name);
    if (!form) return Fail("unknown option " + std::string(arg), error);
    std::string_view value;
    if (form->takes == Takes::Nothing) {
      if (eq != std::string_view::npos)
        return Fail("--" + std::string(name) + " takes no value", error);
    } else if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < argc) {
      // The next argument is taken as it stands, even when it begins with "--": "--events
      // --headless" names a file "--headless". The increment keeps the loop from reading it again.
      value = argv[++i];
    } else {
      return Fail("--" + std::string(name) + " needs a value", error);
    }
    if (!Apply(name, value, out)) {
      return Fail("bad value for --" + std::string(name) + ": '" + std::string(value) + "'", error);
    }
    // Help or version returns at once: later arguments are not looked at, and the check on
    // --events below is skipped.
    if (out->action != HostAction::Run) return true;
  }
  // Checked after the loop, so that --events may come before --headless.
  if (!out->eventsFile.empty() && out->backend != BackendKind::Headless) {
    return Fail("--events needs --headless", error);
  }
  return true;
}

const char* HostHelp() {
  return kHelp;
}

const char* HostVersion() {
  return kVersion;
}
