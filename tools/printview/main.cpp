// atlas16-printview FILE OUT.png [--format epson|laserjet|thinkjet]: a preview of printer output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print_decode.h"
#include "tool_cli.h"

namespace {

constexpr ToolText kTool{
    "atlas16-printview",
    "usage: atlas16-printview FILE OUT.png [--format epson|laserjet|thinkjet]\n",
    "Draws the page that printer output in FILE would give, as a PNG picture. The format is\n"
    "read from the output unless --format names it.\n"};

int Usage() {
  return UsageError(kTool);
}

bool ParseFormat(const char* name, PrintFormat* format) {
  static const struct {
    const char* name;
    PrintFormat format;
  } kFormats[] = {
      {"epson", PrintFormat::Epson},
      {"laserjet", PrintFormat::LaserJet},
      {"thinkjet", PrintFormat::ThinkJet},
  };
  for (const auto& f : kFormats) {
    if (strcmp(name, f.name) == 0) {
      *format = f.format;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  std::vector<const char*> files;
  const char* formatName = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--format") == 0) {
      if (++i == argc) return Usage();
      formatName = argv[i];
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() != 2) return Usage();
  std::ifstream in(files[0], std::ios::binary);
  if (!in) {
    fprintf(stderr, "atlas16-printview: %s: %s\n", files[0], strerror(errno));
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  PrintFormat format = DetectFormat(bytes);
  if (formatName && !ParseFormat(formatName, &format)) {
    fprintf(stderr, "atlas16-printview: unknown format %s\n", formatName);
    return Usage();
  }
  DotPage page;
  DecodePrint(format, bytes, &page);
  std::string error;
  if (!page.WritePng(files[1], &error)) {
    fprintf(stderr, "atlas16-printview: %s: %s\n", files[1], error.c_str());
    return 1;
  }
  return 0;
}
