// FindFile with a name, a search path and an archive from the input: "NAME\nPATH\nARCHIVE".
// Drive F: is a directory holding the archive as arc.zoo and sub\arc.zoo, a loose file and a
// directory (loose.txt, dir), so that search paths such as "F:;F:sub" find something.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "archive/findfile.h"
#include "fuzz_files.h"
#include "platform/dos/names.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string dir = FuzzDir() + "/f";
  std::filesystem::create_directories(dir + "/sub");
  std::filesystem::create_directories(dir + "/dir");
  FuzzWriteFile(dir + "/loose.txt", reinterpret_cast<const uint8_t*>("42"), 2);
  DosMapDrive('F', dir);
  FuzzWorkBuffers();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t nameEnd = input.find('\n');
  if (nameEnd == input.npos) return 0;
  size_t pathEnd = input.find('\n', nameEnd + 1);
  if (pathEnd == input.npos) return 0;
  // Both are C strings to FindFile: a NUL inside ends them early.
  std::string name(input.substr(0, nameEnd));
  std::string path(input.substr(nameEnd + 1, pathEnd - nameEnd - 1));
  const uint8_t* archive = data + pathEnd + 1;
  size_t archiveSize = size - pathEnd - 1;
  FuzzWriteFile(FuzzDir() + "/f/arc.zoo", archive, archiveSize);
  FuzzWriteFile(FuzzDir() + "/f/sub/arc.zoo", archive, archiveSize);

  FindFile(name.c_str(), path.c_str());
  return 0;
}
