// atlas16-check: checks an atlas the way the program would follow it.
//
//   atlas16-check [-C DIR] [-A PATH] [-M PATH] [-S PATH] [-T PATH] START-UP-MACRO
//
// Reports each label, group, thematic entry, text item and index entry that leads nowhere,
// each macro line that would fail, and labels that overlap or fall off the map, as
// "file:line: what". Exit status 1 when anything is reported.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "atlas_walker.h"
#include "core/startup.h"
#include "core/workbufs.h"

namespace {

int Usage() {
  fputs("usage: atlas16-check [-C DIR] [-A PATH] [-M PATH] [-S PATH] [-T PATH] START-UP-MACRO\n",
        stderr);
  return 2;
}

void SetList(char* list, const char* value) {
  snprintf(list, kPathListSize, "%s", value);
}

}  // namespace

int main(int argc, char** argv) {
  const char* start = nullptr;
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
    } else if (a[0] != '-' && !start) {
      start = a;
    } else {
      return Usage();
    }
  }
  if (!start) return Usage();
  if (!APATH[0]) SetList(APATH, ".");
  // The extraction buffers of the archive reader.
  std::vector<uint8_t> a(kWorkBufASize), c(kWorkBufCSize);
  workBufA = a.data();
  workBufC = c.data();
  AtlasWalker walker;
  bool ok = walker.Check(start);
  for (const std::string& f : walker.Faults()) printf("%s\n", f.c_str());
  printf("%d maps followed, %zu faults\n", walker.MapsVisited(), walker.Faults().size());
  return ok ? 0 : 1;
}
