// The program in a browser page: the atlas packaged with the page is installed under
// /usr/share/atlas16, the page's arguments come after it, and the print settings and window
// state live in the browser's storage (the config folder).
#include <cstdio>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/backend.h"
#include "platform/installed_atlas.h"
#include "platform/web/web_backend.h"
#include "platform/xdg.h"
#include "text/failure_window.h"

int main(int argc, char** argv) {
  std::vector<std::string> programArgs(argv, argv + argc);
  CopyFailuresToStandardError(true);
  auto backend = MakeWebBackend();
  SetBackend(backend.get());
  if (WantsInstalledAtlas(programArgs)) {
    std::vector<std::string> warnings;
    if (auto atlas = FindInstalledAtlas(&warnings)) {
      for (std::string& arg : InstalledAtlasArgs(*atlas)) programArgs.push_back(arg);
    }
    for (const std::string& warning : warnings) fprintf(stderr, "%s\n", warning.c_str());
  }
  std::string config = XdgConfigHome();
  if (!config.empty())
    programArgs.insert(programArgs.begin() + 1, "-P" + config + "/atlas16/print.set");

  std::vector<char*> args;
  for (std::string& arg : programArgs) args.push_back(arg.data());
  args.push_back(nullptr);
  int status = ProgramMain(static_cast<int>(programArgs.size()), args.data());
  SetBackend(nullptr);
  return status & 0xFF;
}
