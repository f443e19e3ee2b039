// The zoo reader over an archive that is the whole input: the first member is unpacked (stored
// or by lzd), then the directory is walked to its end by a pattern that only some names match.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/zoo.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string archive = FuzzDir() + "/in.zoo";
  FuzzWorkBuffers();
  FuzzWriteFile(archive, data, size);
  ZooExtract(archive.c_str(), "*");
  ZooExtract(archive.c_str(), "t?*.*x");
  return 0;
}
