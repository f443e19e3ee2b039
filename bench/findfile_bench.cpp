// FindFile with the extraction of a 2 KB member from an archive of 200 members, beside
// FindFile of the same 2 KB file lying loose.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/findfile.h"
#include "state/workbufs.h"

namespace {

// Measures how long FindFile takes for one member of a packed archive, against the same call for
// an unpacked file. A shared folder is built once: 200 generated texts are packed into arc.zoo,
// then m100.txt is moved into a folder arc beside it. Both benchmarks ask for names of the form
// arc\mNNN.txt, so the difference lies in whether the folder arc holds the file.
constexpr int kMembers = 200;
constexpr size_t kMemberSize = 2048;

struct Tree {
  std::string dir;

  Tree() {
    char tmpl[] = "/tmp/a16bXXXXXX";
    dir = mkdtemp(tmpl);
    std::string files;
    for (int i = 0; i < kMembers; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "m%03d.txt", i);
      std::string text;
      // The seed depends on i alone, so the texts repeat from run to run: for i = 0 it becomes
      // 1103527590, whose upper half 16838 leaves 2 modulo 6, and m000.txt starts with "river ".
      for (unsigned seed = i + 1; text.size() < kMemberSize;) {
        seed = seed * 1103515245u + 12345u;
        static const char* const kWords[] = {"map ", "state ", "river ", "of ", "the ", "lake\n"};
        text += kWords[(seed >> 16) % 6];
      }
      text.resize(kMemberSize);
      std::ofstream(dir + "/" + name, std::ios::binary) << text;
      files += " " + dir + "/" + name;
    }
    std::string cmd = std::string(ATLAS16_TOOLS_DIR) + "/atlas16-zoo a " + dir + "/arc.zoo" + files;
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "packing failed: %s\n", cmd.c_str());
    // The move must follow the packing, which reads m100.txt from its first place.
    std::filesystem::create_directory(dir + "/arc");
    std::filesystem::rename(dir + "/m100.txt", dir + "/arc/m100.txt");
  }
  ~Tree() { std::filesystem::remove_all(dir); }
};

Tree& SharedTree() {
  static Tree tree;
  // Static, because the global pointers still refer to these buffers after the return.
  static std::vector<uint8_t> c(kWorkBufCSize), a(kWorkBufASize);
  workBufC = c.data();
  workBufA = a.data();
  return tree;
}

void FindMember(benchmark::State& state) {
  Tree& tree = SharedTree();
  char name[24];
  std::snprintf(name, sizeof name, "arc\\m%03d.txt", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const char* found = FindFile(name, tree.dir.c_str());
    if (!found) state.SkipWithError("member not found");
    benchmark::DoNotOptimize(found);
  }
}
// The first, a middle and the last member of the directory chain.
BENCHMARK(FindMember)->Arg(0)->Arg(99)->Arg(199)->Unit(benchmark::kMicrosecond);

void FindLooseFile(benchmark::State& state) {
  Tree& tree = SharedTree();
  for (auto _ : state) {
    const char* found = FindFile("arc\\m100.txt", tree.dir.c_str());
    if (!found) state.SkipWithError("file not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(FindLooseFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
