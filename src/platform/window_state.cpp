/*
 * Loads and saves the window's state as a small text file of key=value lines. Loading is all or
 * nothing: one bad line, or a missing width or height, discards the whole file with a warning.
 * Saving makes the folders, then writes through a ReplacementFile whose Commit decides success.
 * Both directions share the same side limits, so a saved size can be loaded again.
 */
#include "platform/window_state.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/host_file.h"
#include "platform/replace_file.h"
#include "platform/xdg.h"

namespace {

// Sizes a window can sensibly have.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr size_t kMaxFile = 4096;

// The whole text must be one number: "1280px", " 1280" and a value too large for int all fail, as
// does 63, just under the minimum. On failure *out keeps its value.
bool ParseSide(std::string_view text, int* out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < kMinSide || value > kMaxSide) return false;
  *out = value;
  return true;
}

// Applies one line; false when it is not one of ours.
bool ParseLine(std::string_view line, WindowState* state, bool* sawWidth, bool* sawHeight) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
  // The assignment is also the result, so a bad size both leaves the flag false and marks the line
  // as bad. When a key is repeated, the last line wins.
  if (key == "width") return *sawWidth = ParseSide(value, &state->width);
  if (key == "height") return *sawHeight = ParseSide(value, &state->height);
  if (key == "fullscreen" && (value == "0" || value == "1")) {
    state->fullscreen = value == "1";
    return true;
  }
  if (key == "aspect" && (value == "on" || value == "off")) {
    state->aspect = value == "on" ? Aspect::FourThree : Aspect::Square;
    return true;
  }
  return false;
}

// Makes each folder above the last slash, outermost first: "/a/b/c.conf" makes "/a" and "/a/b" but
// not the file. The search starts at 1 to skip the root's slash. A folder that exists is fine, and
// new ones are open to the owner only.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string dir = path.substr(0, slash);
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string WindowStatePath() {
  std::string config = XdgConfigHome();
  return config.empty() ? "" : config + "/atlas16/window.conf";
}

std::optional<WindowState> LoadWindowState(const std::string& path, std::string* warning) {
  HostFileFault fault;
  std::optional<std::string> text = ReadHostFile(path, kMaxFile, &fault);
  if (!text) {
    // A missing file is normal, as on a first run, and gives no warning.
    if (!fault.missing) *warning = "atlas16: " + path + ": " + fault.why + "; ignored";
    return std::nullopt;
  }
  WindowState state;
  bool sawWidth = false, sawHeight = false;
  bool good = true;
  int number = 0;
  for (size_t at = 0; good && at < text->size();) {
    size_t end = text->find('\n', at);
    std::string_view line(text->data() + at, (end == std::string::npos ? text->size() : end) - at);
    // The last line may lack its newline; then the position moves to the end of the text and the
    // loop stops.
    at = end == std::string::npos ? text->size() : end + 1;
    // Comments and blank lines count too, so the warning's number matches what an editor shows.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    good = ParseLine(line, &state, &sawWidth, &sawHeight);
  }
  // fullscreen and aspect may be missing and then keep their defaults; the two sides may not.
  if (good && sawWidth && sawHeight) return state;
  *warning = "atlas16: " + path + ": damaged" +
             (good ? std::string(": no window size") : " at line " + std::to_string(number)) +
             "; ignored";
  return std::nullopt;
}

bool SaveWindowState(const std::string& path, const WindowState& state, std::string* error) {
  if (!MakeFolders(path)) {
    *error = "atlas16: " + path + ": " + strerror(errno);
    return false;
  }
  ReplacementFile file(path);
  // Kept to what LoadWindowState takes, so that no size written is refused at the next start.
  if (file.get()) {
    fprintf(file.get(),
            "# atlas16 window, as the last run left it\nwidth=%d\nheight=%d\nfullscreen=%d\n"
            "aspect=%s\n",
            std::clamp(state.width, kMinSide, kMaxSide),
            std::clamp(state.height, kMinSide, kMaxSide), state.fullscreen ? 1 : 0,
            state.aspect == Aspect::FourThree ? "on" : "off");
  }
  if (file.Commit()) return true;
  *error = "atlas16: " + path + ": " + strerror(errno);
  return false;
}
