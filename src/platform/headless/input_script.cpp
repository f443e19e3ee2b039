/*
 * Turns script text into ScriptAction records, one for each line that is neither blank nor a
 * comment. LoadInputScript picks the route: a FIFO is wrapped in a ScriptStream that the caller
 * drains with Read, a directory is refused, and anything else is read whole and handed to
 * ParseInputScript. Both routes meet in ParseLine, which puts the name and line number on a fault
 * and leaves the grammar to ParseAction. Parsing stops at the first bad line, and the actions of
 * the lines before it stay in the output vector.
 */
#include "platform/headless/input_script.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/bios/keyboard.h"

namespace {

struct KeyName {
  std::string_view name;
  uint16_t key;
};

constexpr KeyName kKeyNames[] = {
    {"enter", kKeyEnter}, {"esc", kKeyEscape}, {"tab", kKeyTab},   {"backspace", kKeyBackspace},
    {"up", kKeyUp},       {"down", kKeyDown},  {"left", kKeyLeft}, {"right", kKeyRight},
    {"home", kKeyHome},   {"end", kKeyEnd},    {"pgup", kKeyPgUp}, {"pgdn", kKeyPgDn},
    {"ins", kKeyIns},     {"del", kKeyDel},
};

// A carriage return is not a blank here, which is why ParseLine takes it off itself.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameCaseBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The words are views into s, so they last only as long as the line's text. A run of blanks
// separates like a single one: "10   20" gives two words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The whole word must be the number and fit T: "12x" and an empty word fail, and so does 32768 for
// int16_t. A leading plus sign fails too, since from_chars does not take one.
template <typename T>
std::optional<T> Number(std::string_view word) {
  T value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<uint16_t> KeyOfName(std::string_view rest) {
  // A single character is taken as it is (a blank too); names are case-blind.
  std::string_view name = rest.size() == 1 ? rest : Trim(rest);
  // Tested before the F keys, so that "key f" is the letter and only a longer name such as "f3" is
  // a function key.
  if (name.size() == 1) {
    if (name[0] < 0x20 || name[0] > 0x7E) return std::nullopt;
    return KeyForChar(name[0]);
  }
  for (const KeyName& k : kKeyNames) {
    if (SameCaseBlind(name, k.name)) return k.key;
  }
  if (name.size() >= 2 && (name[0] == 'f' || name[0] == 'F')) {
    std::optional<int> n = Number<int>(name.substr(1));
    // The words of the F keys lie 0x100 apart: f3 adds 2 << 8 = 0x200 to kKeyF1. f0 and f11 are
    // refused.
    if (n && *n >= 1 && *n <= 10) return static_cast<uint16_t>(kKeyF1 + ((*n - 1) << 8));
  }
  return std::nullopt;
}

std::optional<int> ButtonOfName(std::string_view name) {
  if (SameCaseBlind(name, "left")) return 1;
  if (SameCaseBlind(name, "right")) return 2;
  if (SameCaseBlind(name, "middle")) return 4;
  return std::nullopt;
}

// Parses one line that is neither blank nor a comment; returns the reason when it cannot.
std::optional<std::string> ParseAction(std::string_view line, ScriptAction* action) {
  // The line must hold something other than blanks: otherwise the search gives npos and substr
  // throws. ParseLine sees to that.
  std::string_view body = line.substr(line.find_first_not_of(" \t"));
  size_t wordEnd = 0;
  while (wordEnd < body.size() && !IsBlank(body[wordEnd])) ++wordEnd;
  std::string_view word = body.substr(0, wordEnd);
  // The rest after the single blank that ends the word, as type and key need it.
  std::string_view rest = wordEnd < body.size() ? body.substr(wordEnd + 1) : std::string_view();
  std::vector<std::string_view> args = Words(rest);

  if (SameCaseBlind(word, "move") || SameCaseBlind(word, "click")) {
    action->kind = SameCaseBlind(word, "move") ? ActionKind::Move : ActionKind::Click;
    // A wrong count of words leaves both coordinates empty, so one test covers a missing, extra or
    // malformed number. Negative values pass here; HeadlessBackend clamps them once it knows the
    // screen size.
    std::optional<int16_t> x = args.size() == 2 ? Number<int16_t>(args[0]) : std::nullopt;
    std::optional<int16_t> y = args.size() == 2 ? Number<int16_t>(args[1]) : std::nullopt;
    if (!x || !y) return std::string(word) + " needs X Y";
    action->x = *x;
    action->y = *y;
  } else if (SameCaseBlind(word, "press") || SameCaseBlind(word, "release")) {
    action->kind = SameCaseBlind(word, "press") ? ActionKind::Press : ActionKind::Release;
    // No name means the left button. With two names the first may well be valid, hence the
    // separate test of the count.
    std::optional<int> button = args.empty() ? 1 : ButtonOfName(args[0]);
    if (args.size() > 1 || !button) return "button must be left, right or middle";
    action->button = *button;
  } else if (SameCaseBlind(word, "wheel")) {
    action->kind = ActionKind::Wheel;
    bool up = !args.empty() && SameCaseBlind(args[0], "up");
    bool down = !args.empty() && SameCaseBlind(args[0], "down");
    // Without a number the wheel turns one notch. Three or more words also get 1 here and are
    // refused by the count below.
    std::optional<int> n = args.size() == 2 ? Number<int>(args[1]) : 1;
    if (args.empty() || args.size() > 2 || !(up || down) || !n || *n < 1 || *n > 99) {
      return "wheel needs up or down and a number of notches (1-99)";
    }
    // "wheel up 3" is stored as -3, "wheel down 3" as 3.
    action->notches = up ? -*n : *n;
  } else if (SameCaseBlind(word, "key")) {
    action->kind = ActionKind::Keys;
    std::optional<uint16_t> key = KeyOfName(rest);
    if (!key) return "unknown key '" + std::string(Trim(rest)) + "'";
    action->keys.push_back(*key);
  } else if (SameCaseBlind(word, "type")) {
    action->kind = ActionKind::Keys;
    // Only the one blank after the word is dropped, so "type" with two blanks after it types a
    // space, while with one it has no text.
    if (rest.empty()) return "type needs text";
    for (char c : rest) {
      // Must come before the range test, which would refuse a tab as a control character.
      if (c == '\t') {
        action->keys.push_back(kKeyTab);
        continue;
      }
      // Where char is signed, bytes from 0x80 up are negative and fail the first half; where it is
      // unsigned, they fail the second.
      if (c < 0x20 || c > 0x7E) return "type takes printable characters only";
      action->keys.push_back(KeyForChar(c));
    }
  } else if (SameCaseBlind(word, "wait")) {
    action->kind = ActionKind::Wait;
    // The unsigned type refuses "wait -1". "wait 0" is accepted and holds nothing up.
    std::optional<uint32_t> ticks = args.size() == 1 ? Number<uint32_t>(args[0]) : std::nullopt;
    if (!ticks) return "wait needs a number of ticks";
    action->ticks = *ticks;
  } else if (SameCaseBlind(word, "screenshot")) {
    action->kind = ActionKind::Screenshot;
    action->file = std::string(Trim(rest));
    if (action->file.empty()) return "screenshot needs a file name";
  } else {
    return "unknown action '" + std::string(word) + "'";
  }
  return std::nullopt;
}

// Parses one line (without its line end) onto out; blank and comment lines add nothing.
bool ParseLine(std::string_view line, int lineNo, std::string_view name,
               std::vector<ScriptAction>* out, std::string* error) {
  // Lines ended by CR LF still carry the CR, which would otherwise become part of the last word or
  // of the typed text.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == '#') return true;
  ScriptAction action;
  action.line = lineNo;
  // The untrimmed line is passed on, because blanks at its end count for type and key.
  if (std::optional<std::string> why = ParseAction(line, &action)) {
    *error = std::string(name) + ":" + std::to_string(lineNo) + ": " + *why;
    return false;
  }
  out->push_back(std::move(action));
  return true;
}

}  // namespace

bool ParseInputScript(std::string_view text, std::string_view name, InputScript* out,
                      std::string* error) {
  out->name = std::string(name);
  out->actions.clear();
  int lineNo = 0;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a line end is taken whole, and text that ends in a line end yields no
    // extra empty line.
    text.remove_prefix(eol == text.npos ? text.size() : eol + 1);
    if (!ParseLine(line, ++lineNo, name, &out->actions, error)) return false;
  }
  return true;
}

// Takes over fd: the destructor closes it, so the caller must not.
ScriptStream::ScriptStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

ScriptStream::~ScriptStream() {
  close(fd_);
}

// Parses the ended lines in pending_ and keeps the remainder: from "wait 5\nke" it takes the wait
// and holds "ke" until more arrives. After a failure pending_ still has the lines already taken,
// so the stream must not be read again; HeadlessBackend drops it.
bool ScriptStream::TakeLines(std::vector<ScriptAction>* out, std::string* error, bool final) {
  size_t start = 0;
  for (size_t eol; (eol = pending_.find('\n', start)) != std::string::npos; start = eol + 1) {
    std::string_view line(pending_.data() + start, eol - start);
    if (!ParseLine(line, ++lineNo_, name_, out, error)) return false;
  }
  pending_.erase(0, start);
  // At the end of the stream a last line without a line end still counts.
  if (final && !pending_.empty()) {
    if (!ParseLine(pending_, ++lineNo_, name_, out, error)) return false;
    pending_.clear();
  }
  return true;
}

ScriptStream::Pull ScriptStream::Read(int timeoutMs, std::vector<ScriptAction>* out,
                                      std::string* error) {
  // The caller's vector may already hold actions, so only growth means that lines came.
  size_t before = out->size();
  pollfd p{fd_, POLLIN, 0};
  // A timeout and a signal both count as nothing yet. A writer that hangs up also wakes poll,
  // which lets the read below see the end.
  if (poll(&p, 1, timeoutMs) <= 0) return Pull::Nothing;
  char buf[4096];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n < 0) return errno == EAGAIN || errno == EINTR ? Pull::Nothing : Pull::End;
  bool final = n == 0;
  pending_.append(buf, static_cast<size_t>(n));
  if (!TakeLines(out, error, final)) return Pull::Error;
  // Actions that come with the end are reported as Lines first; the next call reads the end again
  // and returns End.
  if (out->size() > before) return Pull::Lines;
  return final ? Pull::End : Pull::Nothing;
}

namespace {

// A FIFO's open waits for its writer; reading then goes on without blocking.
bool OpenStream(const std::string& path, InputScript* out, std::string* error) {
  // Opened without O_NONBLOCK on purpose: with it the open would not wait, and a read before any
  // writer came would return 0, which Read takes for the end.
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0 || fcntl(fd, F_SETFL, O_NONBLOCK) != 0) {
    *error = path + ": " + strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  out->name = path;
  out->actions.clear();
  out->stream = std::make_unique<ScriptStream>(fd, path);
  return true;
}

}  // namespace

bool LoadInputScript(const std::string& path, InputScript* out, std::string* error) {
  struct stat st;
  // A failed stat is not reported here: the open below normally fails as well and gives the
  // message.
  bool found = stat(path.c_str(), &st) == 0;
  if (found && S_ISFIFO(st.st_mode)) return OpenStream(path, out, error);
  // The stream library throws where a directory is read.
  if (found && S_ISDIR(st.st_mode)) {
    *error = path + ": " + strerror(EISDIR);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  return ParseInputScript(text, path, out, error);
}
