// ReadIndexFile over an index file from the input, into the real text buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/startup.h"
#include "fuzz_files.h"
#include "state/paths.h"
#include "state/textbuf.h"
#include "text/index_window.h"
#include "text/textwindow.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  snprintf(APATH, kPathListSize, "%s", FuzzDir().c_str());
  FuzzWorkBuffers();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteFile(FuzzDir() + "/T.idx", data, size);
  TextReset();
  ReadIndexFile("T.idx");
  TextReset();
  return 0;
}
