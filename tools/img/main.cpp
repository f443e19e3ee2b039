// atlas16-img: converts between PNG pictures and map images.
//
//   atlas16-img encode IN.png OUT [--raw]   picture to map image, packed unless --raw
//   atlas16-img decode IN OUT.png           map image to a 4-bit indexed PNG with its palette
//   atlas16-img info IN                     palette, compression, tree and plane record sizes
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "map_decode.h"
#include "map_encode.h"
#include "map_info.h"
#include "platform/replace_file.h"
#include "png_picture.h"
#include "tool_cli.h"

namespace {

constexpr ToolText kTool{
    "atlas16-img",
    "usage: atlas16-img encode IN.png OUT [--raw]\n"
    "       atlas16-img decode IN OUT.png\n"
    "       atlas16-img info IN\n",
    "Converts between PNG pictures and map images.\n"
    "  encode   a picture of at most 16 colours to a map image, packed unless --raw\n"
    "  decode   a map image to a 4-bit indexed PNG with its palette\n"
    "  info     a map image's palette, compression, tree and plane record sizes\n"};

// Always returns false, so a caller can report and fail in one expression, as in "return ok ||
// Fail(...)".
bool Fail(const std::string& message) {
  fprintf(stderr, "atlas16-img: %s\n", message.c_str());
  return false;
}

// Appends to *bytes, so the caller passes an empty vector.
bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return Fail(path + ": " + strerror(errno));
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  // The error flag has to be read before fclose, after which the stream may not be used; fread
  // returns 0 both at the end of the file and on an error.
  bool ok = !ferror(f);
  fclose(f);
  return ok || Fail(path + ": read error");
}

// Whether the write succeeded is decided by Commit, and its failure is reported with errno.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  ReplacementFile f(path);
  if (!f.get()) return Fail(path + ": " + strerror(errno));
  fwrite(bytes.data(), 1, bytes.size(), f.get());
  return f.Commit() || Fail(path + ": " + strerror(errno));
}

// A note from the encoder goes to standard error but is no failure: the image is still written and
// the status stays 0. A picture that cannot be read ends the work before the output is touched.
bool Encode(const std::string& in, const std::string& out, Packing packing) {
  Picture picture;
  std::string error;
  if (!ReadPicturePng(in, &picture, &error)) return Fail(error);
  std::string note;
  std::vector<uint8_t> image = EncodeMapImage(picture, packing, &note);
  if (!note.empty()) fprintf(stderr, "atlas16-img: %s: %s\n", in.c_str(), note.c_str());
  return WriteFile(out, image);
}

bool Decode(const std::string& in, const std::string& out) {
  std::vector<uint8_t> file;
  if (!ReadFile(in, &file)) return false;
  Picture picture;
  // Any status but 0 is a failure, and no PNG is written then.
  if (int16_t status = DecodeMapImage(file, &picture)) {
    return Fail(in + ": not loaded (status=" + std::to_string(status) + ")");
  }
  std::string error;
  return WritePicturePng(out, picture, &error) || Fail(error);
}

bool Info(const std::string& in) {
  std::vector<uint8_t> file;
  if (!ReadFile(in, &file)) return false;
  std::string listing;
  bool ok = DescribeMapImage(file, &listing);
  // The listing is printed before the result is returned, so whatever was described of a faulty
  // image still shows.
  fputs(listing.c_str(), stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the command is parsed, so "encode --help" prints the help and is not taken for a
  // malformed command.
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  bool ok;
  // The count is tested first, which keeps args[0] from being read when there are no arguments.
  // Since the count must match exactly, --raw is accepted only as the last of four: "encode --raw
  // IN.png OUT" goes on to the usage error.
  if (args.size() == 3 && args[0] == "encode") {
    ok = Encode(args[1], args[2], Packing::Packed);
  } else if (args.size() == 4 && args[0] == "encode" && args[3] == "--raw") {
    ok = Encode(args[1], args[2], Packing::Raw);
  } else if (args.size() == 3 && args[0] == "decode") {
    ok = Decode(args[1], args[2]);
  } else if (args.size() == 2 && args[0] == "info") {
    ok = Info(args[1]);
  } else {
    return UsageError(kTool);
  }
  // Status 1 means the work failed, while a malformed command line has already returned 2.
  return ok ? 0 : 1;
}
