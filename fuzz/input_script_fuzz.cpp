// The headless input script over the input, parsed whole and again as a stream that arrives
// through a pipe in pieces of varying size: both must give the same actions or the same error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/input_script.h"

namespace {

bool Same(const ScriptAction& a, const ScriptAction& b) {
  return a.kind == b.kind && a.line == b.line && a.x == b.x && a.y == b.y && a.button == b.button &&
         a.keys == b.keys && a.ticks == b.ticks && a.file == b.file;
}

// Feeds text to a stream piece by piece; returns whether it parsed, with its actions or error.
bool ParseAsStream(std::string_view text, std::vector<ScriptAction>* actions, std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  ScriptStream stream(fds[0], "fuzz");
  // A piece is at most what one read of the stream takes, so each write is read whole.
  constexpr size_t kMaxPiece = 4096;
  size_t piece = 1;
  while (!text.empty()) {
    size_t n = std::min(text.size(), piece);
    if (write(fds[1], text.data(), n) != static_cast<ssize_t>(n)) std::abort();
    text.remove_prefix(n);
    piece = piece * 7 % kMaxPiece + 1;
    if (stream.Read(0, actions, error) == ScriptStream::Pull::Error) {
      close(fds[1]);
      return false;
    }
  }
  close(fds[1]);
  for (;;) {
    switch (stream.Read(0, actions, error)) {
      case ScriptStream::Pull::Error:
        return false;
      case ScriptStream::Pull::End:
        return true;
      default:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  bool parsed = ParseInputScript(text, "fuzz", &script, &error);

  std::vector<ScriptAction> streamed;
  std::string streamError;
  bool streamParsed = ParseAsStream(text, &streamed, &streamError);

  if (parsed != streamParsed) std::abort();
  if (!parsed) {
    if (error != streamError) std::abort();
    return 0;
  }
  if (script.actions.size() != streamed.size()) std::abort();
  for (size_t i = 0; i < streamed.size(); ++i)
    if (!Same(script.actions[i], streamed[i])) std::abort();
  return 0;
}
