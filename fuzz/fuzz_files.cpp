/*
 * Gives fuzz targets one scratch directory per process, file writes that abort on failure, and
 * static work buffers.
 */
#include "fuzz_files.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/dos/file.h"
#include "state/workbufs.h"

namespace {

// A plain array, so that the path is still there when the removal at exit runs.
char dirPath[] = "/tmp/a16fuzzXXXXXX";

}  // namespace

const std::string& FuzzDir() {
  static const std::string dir = [] {
    // mkdtemp fills in the X's of dirPath in place, so the exit handler, which can capture
    // nothing, finds the real name there.
    if (!mkdtemp(dirPath)) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dirPath, ignored);
    });
    return std::string(dirPath);
  }();
  return dir;
}

void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
  int handle = DosCreate(path.c_str());
  bool ok =
      handle >= 0 && DosWrite(handle, data, static_cast<unsigned>(size)) == static_cast<int>(size);
  // ok is tested last so that a handle is closed even after a short write.
  if (handle < 0 || DosClose(handle) != 0 || !ok) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

void FuzzWorkBuffers() {
  // Static, so the global pointers stay valid after return.
  static std::vector<uint8_t> c(kWorkBufCSize), a(kWorkBufASize);
  workBufC = c.data();
  workBufA = a.data();
}
