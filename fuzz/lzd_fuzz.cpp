// lzd over a stream that is the whole input, read from a file as the archive reader reads it.
// Its output is dropped: the decoder's own bounds are what is tested.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/lzd.h"
#include "archive/member_output.h"
#include "fuzz_files.h"
#include "platform/dos/file.h"

namespace {

// lzd hands out pieces of at most 1,019 bytes.
constexpr size_t kMaxPiece = 1019;

void Drop(void*, const uint8_t*, size_t n) {
  if (n == 0 || n > kMaxPiece) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string stream = FuzzDir() + "/in.lzw";
  FuzzWriteFile(stream, data, size);
  int handle = DosOpen(stream.c_str(), kOpenRead);
  if (handle < 0) std::abort();
  MemberOutput out = {Drop, nullptr, 0};
  LzdDecode(handle, out);
  DosClose(handle);
  return 0;
}
