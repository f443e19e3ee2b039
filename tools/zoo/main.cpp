// atlas16-zoo: makes and reads the zoo archives the atlas ships its data in.
//
//   atlas16-zoo a [-s] ARCHIVE FILES...   add files (LZW-packed; -s stores them)
//   atlas16-zoo l ARCHIVE                 list the members
//   atlas16-zoo t ARCHIVE                 unpack every member and check its CRC
//   atlas16-zoo x ARCHIVE MEMBER          write a member to standard output
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "archive/member_output.h"
#include "archive/zoo.h"
#include "archive/zoo_dir.h"
#include "archive/zoo_match.h"
#include "archive/zoo_member.h"
#include "input_file.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/replace_file.h"
#include "tool_cli.h"
#include "zoo_writer.h"

namespace {

// One byte of the name field is kept for the terminating zero.
constexpr size_t kMaxName = kZooNameSize - 1;

constexpr ToolText kTool{
    "atlas16-zoo",
    "usage: atlas16-zoo a [-s] ARCHIVE FILES...\n"
    "       atlas16-zoo l ARCHIVE\n"
    "       atlas16-zoo t ARCHIVE\n"
    "       atlas16-zoo x ARCHIVE MEMBER\n",
    "Makes and reads zoo archives.\n"
    "  a   add the files (LZW-packed; -s stores them), replacing members of the same name\n"
    "  l   list the members\n"
    "  t   unpack every member and check its CRC\n"
    "  x   write a member to standard output\n"};

int Usage() {
  return UsageError(kTool);
}

// The constant result lets callers report and return the exit status in one statement.
int Fail(const std::string& what, const char* why) {
  std::fprintf(stderr, "atlas16-zoo: %s: %s\n", what.c_str(), why);
  return 1;
}

// DOS date and time of a file's modification time.
void DosStamp(const char* path, uint16_t* date, uint16_t* time) {
  // tm_year counts from 1900 and DOS years from 1980, hence the 80; seconds are stored halved. For
  // 15 March 1991, 13:45:30, the date is 11 << 9 | 3 << 5 | 15 = 0x166F and the time 13 << 11 | 45
  // << 5 | 15 = 0x6DAF. A file that can't be examined, or is dated before 1980, gets the earliest
  // date.
  struct stat st;
  std::tm tm{};
  if (stat(path, &st) != 0 || !localtime_r(&st.st_mtime, &tm) || tm.tm_year < 80) {
    *date = (1 << 5) | 1;  // 1 January 1980
    *time = 0;
    return;
  }
  *date = static_cast<uint16_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  *time = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

int Add(const char* archive, const std::vector<const char*>& files, bool store) {
  std::vector<PackedMember> members;
  struct stat st;
  std::string error;
  if (stat(archive, &st) == 0 && !ReadArchiveMembers(archive, &members, &error)) {
    return Fail(archive, error.c_str());
  }
  for (const char* file : files) {
    std::string name = file;
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos) {
      name.erase(0, slash + 1);
    }
    if (name.empty() || name.size() > kMaxName) return Fail(file, "name too long for a member");
    std::vector<uint8_t> bytes;
    if (!ReadInputFile(file, &bytes, &error)) return Fail(file, error.c_str());
    uint16_t date, time;
    DosStamp(file, &date, &time);
    std::erase_if(members, [&](const PackedMember& m) { return m.name == name; });
    members.push_back(PackMember(name, bytes, store, date, time));
  }
  std::vector<uint8_t> image = BuildArchive(members);
  // The archive keeps its old members until the new one is whole.
  ReplacementFile out(archive);
  if (!out.get()) return Fail(archive, std::strerror(errno));
  std::fwrite(image.data(), 1, image.size(), out.get());
  return out.Commit() ? 0 : Fail(archive, std::strerror(errno));
}

// Calls visit for every member; 0 when the whole directory was read.
template <typename Visit>
int ForEachMember(const char* archive, Visit visit) {
  int handle = DosOpen(archive, kOpenRead);
  if (handle < 0) return Fail(archive, DosErrorText(dosErrno));
  ZooDirWalk walk;
  ZooEntry e;
  int step = ZooWalkStart(walk, handle) ? ZooWalkNext(walk, &e) : kZooWalkBad;
  int status = 0;
  for (; step == kZooWalkEntry; step = ZooWalkNext(walk, &e)) {
    int result = visit(handle, e);
    if (result < 0) break;
    status |= result;
  }
  DosClose(handle);
  if (step == kZooWalkBad) return Fail(archive, "damaged directory");
  return status;
}

// A member name fit for a terminal: control bytes and the backslash as \xNN, so that a crafted
// name can neither send escape sequences nor pass for an escaped one.
std::string Printable(const char* name) {
  std::string out;
  for (const char* c = name; *c; ++c) {
    auto b = static_cast<unsigned char>(*c);
    if (b < 0x20 || (b >= 0x7F && b < 0xA0) || b == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += *c;
    }
  }
  return out;
}

const char* MethodName(uint8_t method) {
  return method == kZooStored ? "stored" : method == kZooLzw ? "lzw" : "other";
}

// The heading goes out with the first member, or at the end of an empty archive: a file that is
// not an archive gives its error alone.
int List(const char* archive) {
  bool headed = false;
  auto heading = [&headed] {
    if (!headed)
      std::printf("%10s %10s  %-6s  %-4s  %s\n", "Length", "Size", "Method", "CRC", "Name");
    headed = true;
  };
  int status = ForEachMember(archive, [&heading](int, const ZooEntry& e) {
    heading();
    std::printf("%10u %10u  %-6s  %04X  %s\n", e.orgSize, e.sizeNow, MethodName(e.method), e.crc,
                Printable(e.name).c_str());
    return 0;
  });
  if (status == 0) heading();
  return status;
}

void Discard(void*, const uint8_t*, size_t) {}

void WriteStdout(void*, const uint8_t* data, size_t n) {
  std::fwrite(data, 1, n, stdout);
}

// Unpacks one member into the writer and reports a failure on standard error.
int Unpack(int handle, const ZooEntry& e, void (*write)(void*, const uint8_t*, size_t)) {
  MemberOutput out{write, nullptr, 0};
  int16_t status = ZooUnpack(handle, e, out);
  if (status == kZooBadMethod) return Fail(Printable(e.name), "unknown packing method");
  if (status != 0) return Fail(Printable(e.name), "damaged data");
  if (out.crc != e.crc) return Fail(Printable(e.name), "bad CRC");
  return 0;
}

int Test(const char* archive) {
  return ForEachMember(archive, [](int handle, const ZooEntry& e) {
    int status = Unpack(handle, e, Discard);
    if (status == 0) std::printf("%s: OK\n", Printable(e.name).c_str());
    return status;
  });
}

int Extract(const char* archive, const char* member) {
  // The decoder hands out pieces of 1,019 bytes: they go out in large writes.
  static char outBuf[1 << 18];
  // setvbuf has to precede any output on the stream, and the buffer is static because stdout still
  // uses it after this function returns.
  std::setvbuf(stdout, outBuf, _IOFBF, sizeof outBuf);
  bool found = false;
  int result = 0;
  int status = ForEachMember(archive, [&](int handle, const ZooEntry& e) {
    if (!ZooNameMatches(e.name, member)) return 0;
    found = true;
    // The result is kept outside the callback because the -1 that stops the walk is not merged
    // into the status.
    result = Unpack(handle, e, WriteStdout);
    return -1;  // the first match only
  });
  if (std::fflush(stdout) != 0) return Fail("standard output", "write failed");
  // A directory error has already been reported by ForEachMember, so it is returned before a
  // missing member is considered.
  if (status != 0) return status;
  if (!found) return Fail(member, "no such member");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  if (argc < 3) return Usage();
  std::string command = argv[1];
  std::vector<const char*> args;
  bool store = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "-s") == 0) {
      store = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (command == "a" && args.size() >= 2) {
    return Add(args[0], std::vector<const char*>(args.begin() + 1, args.end()), store);
  }
  if (command == "l" && args.size() == 1) return List(args[0]);
  if (command == "t" && args.size() == 1) return Test(args[0]);
  if (command == "x" && args.size() == 2) return Extract(args[0], args[1]);
  return Usage();
}
