// atlas16-atlas: builds the demo atlas from the public data packages.
//
//   atlas16-atlas --data NODE_MODULES --out DIR [--jobs N] [--shorelines FILE.nc]
//                 [--theme FILE.csv --title TITLE --source SOURCE [--code CODE] [--classes N]]
//
// Maps are drawn in parallel by forked workers (the kit draws through one current port per
// process); the parent then writes the macros, texts and indexes and packs the archives.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "atlas_build.h"
#include "tool_cli.h"

namespace {

constexpr ToolText kTool{
    "atlas16-atlas",
    "usage: atlas16-atlas --data NODE_MODULES --out DIR [--jobs N] [--shorelines FILE.nc]\n"
    "                     [--theme FILE.csv --title TITLE --source SOURCE [--code CODE]\n"
    "                      [--classes N]]\n",
    "Builds the demo atlas in DIR from the public data packages in NODE_MODULES: the maps, their\n"
    "macros, texts and indexes, packed in zoo archives. --theme adds a thematic map of the\n"
    "states from a CSV file (with 2 to 5 classes).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  BuildOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string n;
    bool ok = true;
    if (a == "--data")
      ok = value(&o.dataDir);
    else if (a == "--out")
      ok = value(&o.outDir);
    else if (a == "--shorelines")
      ok = value(&o.shorelines);
    else if (a == "--jobs")
      ok = value(&n) && (o.jobs = atoi(n.c_str())) > 0;
    else if (a == "--theme" && !o.csv.path.empty()) {
      fputs("atlas16-atlas: --theme given twice: one map of your own a build\n", stderr);
      return 2;
    } else if (a == "--theme")
      ok = value(&o.csv.path);
    else if (a == "--title")
      ok = value(&o.csv.title);
    else if (a == "--source")
      ok = value(&o.csv.source);
    else if (a == "--code")
      ok = value(&o.csv.code);
    else if (a == "--classes")
      ok = value(&n) && (o.csv.classes = atoi(n.c_str())) >= 2 && o.csv.classes <= 5;
    else
      ok = false;
    if (!ok) return UsageError(kTool);
  }
  if (o.dataDir.empty() || o.outDir.empty() ||
      (!o.csv.path.empty() && (o.csv.title.empty() || o.csv.source.empty()))) {
    return UsageError(kTool);
  }
  return BuildAtlas(o) ? 0 : 1;
}
