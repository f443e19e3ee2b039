// The command interpreter over macro text, on a fresh program state and screen each time.
// Input: the macro text, then optionally a NUL and the bytes of a data file. The scratch
// directory is the current directory and the only search path, and the text loses every '/',
// ':', "..", and '\' that does not follow a letter or digit, so each name a command opens is
// below that directory: in.mac (the text), in.dat and in.zoo (both the data file, so that
// "in\NAME" finds a member), or one that is missing. The text runs twice: as a macro file
// through the macro command, and as an archive member through RunMacroMember.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "script/command.h"
#include "script/image_fixture.h"
#include "script/macro.h"
#include "state/textbuf.h"
#include "text/textwindow.h"

namespace {

// The tests' program state (screen, work buffers, offscreenBitmap), set up outside a test run.
class FuzzApp : public image_test::ImageTest {
 public:
  void Start() {
    SetUp();
    snprintf(APATH, kPathListSize, ".");
    snprintf(SPATH, kPathListSize, ".");
    // Alerts and other modal waits give up at once instead of waiting for a click.
    RequestHostQuit();
  }
  void Stop() {
    TextReset();
    TearDown();
  }
  void TestBody() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool inScratch = [] {
    if (chdir(FuzzDir().c_str()) != 0) std::abort();
    return true;
  }();
  (void)inScratch;

  std::string input(reinterpret_cast<const char*>(data), size);
  size_t split = std::min(input.find('\0'), input.size());
  std::string text;
  for (char c : input.substr(0, split)) {
    if (c == '/' || c == ':' || (c == '.' && !text.empty() && text.back() == '.')) continue;
    if (c == '\\' && (text.empty() || !std::isalnum(static_cast<unsigned char>(text.back())))) {
      continue;
    }
    text += c;
  }
  std::string file = split < input.size() ? input.substr(split + 1) : std::string();
  FuzzWriteFile("in.mac", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (const char* name : {"in.dat", "in.zoo"}) {
    FuzzWriteFile(name, reinterpret_cast<const uint8_t*>(file.data()), file.size());
  }

  FuzzApp app;
  app.Start();
  DoCommand("macro in.mac");
  app.Stop();
  app.Start();
  RunMacroMember("in.mac", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  app.Stop();
  return 0;
}
