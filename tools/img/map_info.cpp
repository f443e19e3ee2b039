/*
 * Lists a map image in two independent passes over the same bytes: Records walks the lengths
 * without unpacking anything, and DecodeMapImage then runs the real decoder for the status. A file
 * that does not decode therefore still gets the listing as far as its records go.
 */
#include "map_info.h"

#include <cstdio>

#include "image/image_decode.h"
#include "map_decode.h"

namespace {

std::string Format(const char* format, int a, int b = 0) {
  char s[64];
  snprintf(s, sizeof s, format, a, b);
  return s;
}

// The plane records' lengths as they lie in the file, as far as it goes.
std::string Records(std::span<const uint8_t> file, bool packed) {
  std::string out;
  size_t at = kImageHeaderSize;
  if (packed) {
    if (file.size() < at + 2) return "tree: missing\n";
    int words = file[at] | file[at + 1] << 8;
    out += Format("tree: %d words\n", words);
    // Each tree word takes two bytes after the two-byte count, so a count of 3 moves at by 8 to
    // the first plane's length.
    at += 2 + 2 * words;
  }
  for (int k : kImagePlaneOrder) {
    int length = kImagePlaneSize;
    if (packed) {
      if (file.size() < at + 2) return out + Format("plane %d: missing\n", k);
      length = file[at] | file[at + 1] << 8;
      at += 2;
    }
    if (file.size() < at + length) {
      return out + Format("plane %d: %d bytes, cut short\n", k, length);
    }
    out += Format("plane %d: %d bytes\n", k, length);
    at += length;
  }
  return out;
}

}  // namespace

bool DescribeMapImage(std::span<const uint8_t> file, std::string* listing) {
  std::string out = "header: cut short\n";
  if (file.size() >= kImageHeaderSize) {
    bool packed = file[0] & kImagePackedFlag;
    out = "palette:";
    for (int i = 0; i < kImageHeaderSize; ++i) {
      // The packed flag shares the first byte with palette entry 0, so it is masked out here.
      out += Format(" %02x", i == 0 ? file[0] & ~kImagePackedFlag : file[i]);
    }
    out += packed ? "\ncompressed: yes\n" : "\ncompressed: no\n";
    out += Records(file, packed);
  }

  Picture picture;
  int16_t status = DecodeMapImage(file, &picture);
  *listing = out + Format("status: %d\n", status);
  return status == kImageOk;
}
