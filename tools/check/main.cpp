// atlas16-check: checks an atlas the way the program would follow it.
//
//   atlas16-check [-C DIR] [-A PATH] [-M PATH] [-S PATH] [-T PATH] [--static] START-UP-MACRO
//
// First it reads the atlas: each label, group, thematic entry, text item and index entry that
// leads nowhere, each macro line that would fail, and labels that overlap or fall off the map
// are reported as "file:line: what". Then (unless --static) it runs the atlas on the program's
// own code with no window and reports each map, text and item that fails there, with the
// program's messages. Exit status 1 when anything is reported.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "atlas_walker.h"
#include "core/startup.h"
#include "program_run.h"
#include "state/paths.h"
#include "state/workbufs.h"
#include "tool_cli.h"

namespace {

constexpr ToolText kTool{
    "atlas16-check",
    "usage: atlas16-check [-C DIR] [-A PATH] [-M PATH] [-S PATH] [-T PATH] [--static] "
    "START-UP-MACRO\n",
    "Checks an atlas the way the program would follow it: labels, groups, thematic entries,\n"
    "text items and index entries that lead nowhere, macro lines that would fail, and labels\n"
    "that overlap or fall off the map, as FILE:LINE: WHAT. Unless --static it then runs the\n"
    "atlas without a window and reports each map, text and item that fails. Status 1 when\n"
    "anything is reported.\n"
    "  -C DIR    run in DIR\n"
    "  -A, -M, -S, -T PATH   the search paths, as atlas16 takes them\n"};

int Usage() {
  return UsageError(kTool);
}

void SetList(char* list, const char* value) {
  snprintf(list, kPathListSize, "%s", value);
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  const char* start = nullptr;
  bool run = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "-C") == 0 && i + 1 < argc) {
      if (chdir(argv[++i]) != 0) {
        fprintf(stderr, "atlas16-check: -C %s: %s\n", argv[i], strerror(errno));
        return 2;
      }
    } else if (a[0] == '-' && std::strchr("AMST", a[1]) && a[1]) {
      char* list = a[1] == 'A' ? APATH : a[1] == 'M' ? MPATH : a[1] == 'S' ? SPATH : TPATH;
      SetList(list, a[2] ? a + 2 : (i + 1 < argc ? argv[++i] : ""));
    } else if (std::strcmp(a, "--static") == 0) {
      run = false;
    } else if (a[0] != '-' && !start) {
      start = a;
    } else {
      return Usage();
    }
  }
  if (!start) return Usage();
  if (!APATH[0]) SetList(APATH, ".");
  // The extraction buffers of the archive reader, until the run makes the program's own.
  std::vector<uint8_t> a(kWorkBufASize), c(kWorkBufCSize);
  workBufA = a.data();
  workBufC = c.data();
  AtlasWalker walker;
  walker.Check(start);
  std::vector<std::string> faults = walker.Faults();
  if (run && !RunAtlas(start, &faults)) {
    fputs("atlas16-check: the program cannot start\n", stderr);
    return 2;
  }
  for (const std::string& f : faults) printf("%s\n", f.c_str());
  printf("%d maps followed%s, %zu faults\n", walker.MapsVisited(), run ? " and run" : "",
         faults.size());
  return faults.empty() ? 0 : 1;
}
