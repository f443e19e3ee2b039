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

#include <cstdio>
#include <cstring>
#include <vector>

#include "atlas_walker.h"
#include "core/startup.h"
#include "program_run.h"
#include "state/paths.h"
#include "state/workbufs.h"

namespace {

int Usage() {
  fputs(
      "usage: atlas16-check [-C DIR] [-A PATH] [-M PATH] [-S PATH] [-T PATH] [--static] "
      "START-UP-MACRO\n",
      stderr);
  return 2;
}

void SetList(char* list, const char* value) {
  snprintf(list, kPathListSize, "%s", value);
}

}  // namespace

int main(int argc, char** argv) {
  const char* start = nullptr;
  bool run = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "-C") == 0 && i + 1 < argc) {
      if (chdir(argv[++i]) != 0) {
        perror(argv[i]);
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
