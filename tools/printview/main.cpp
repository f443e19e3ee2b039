// atlas16-printview FILE OUT.png|OUT.pdf [--format epson|laserjet|thinkjet]: a preview of
// printer output, as a picture of its dots or as the PDF the virtual printer makes of it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "input_file.h"
#include "platform/replace_file.h"
#include "platform/vprinter/dot_page.h"
#include "platform/vprinter/pdf_sheet.h"
#include "tool_cli.h"

namespace {

constexpr ToolText kTool{
    "atlas16-printview",
    "usage: atlas16-printview FILE OUT.png|OUT.pdf [--format epson|laserjet|thinkjet]\n",
    "Draws the pages that printer output in FILE would give, as a PNG picture or a PDF file\n"
    "(by the name's ending). The format is read from the output unless --format names it.\n"};

int Usage() {
  return UsageError(kTool);
}

// Names match in exact case; an unknown one returns false and leaves *format as it was.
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

// Compares the tail without regard to case: for a.PDF and .pdf it starts at index 1 and matches.
// The size test comes first because a shorter s would put that start before its first character.
bool EndsWith(const std::string& s, const char* end) {
  size_t n = strlen(end);
  return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, end) == 0;
}

bool WritePdf(PrintFormat format, const std::vector<uint8_t>& bytes, const std::string& path,
              std::string* error) {
  PdfSheet sheet(ModelOf(format));
  // The sheet is handed to DecodePrint to be drawn on, and what that returns goes to Finish; an
  // empty string from Finish means that no PDF was made.
  std::string pdf = sheet.Finish(DecodePrint(format, bytes, &sheet), path);
  if (pdf.empty()) {
    *error = "cannot make the PDF";
    return false;
  }
  ReplacementFile out(path);
  // A file that did not open skips the write and goes on to Commit, whose result alone decides
  // what is reported.
  if (out.get()) fwrite(pdf.data(), 1, pdf.size(), out.get());
  if (out.Commit()) return true;
  *error = strerror(errno);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredHelpOrVersion(argc, argv, kTool)) return 0;
  std::vector<const char*> files;
  const char* formatName = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--format") == 0) {
      // The value is stepped over here, so it is not read as a file name; --format as the last
      // argument has no value and ends in the usage text. Given twice, the later name wins.
      if (++i == argc) return Usage();
      formatName = argv[i];
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() != 2) return Usage();
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadInputFile(files[0], &bytes, &why)) {
    fprintf(stderr, "atlas16-printview: %s: %s\n", files[0], why.c_str());
    return 1;
  }
  // Detection runs even with --format, so format has a value either way; ParseFormat then replaces
  // it.
  PrintFormat format = DetectFormat(bytes);
  if (formatName && !ParseFormat(formatName, &format)) {
    fprintf(stderr, "atlas16-printview: unknown format %s\n", formatName);
    return Usage();
  }
  std::string out = files[1], error;
  // Checked before anything is written, and it leaves just two endings, so the else below is the
  // .png case.
  if (!EndsWith(out, ".png") && !EndsWith(out, ".pdf")) {
    fprintf(stderr, "atlas16-printview: %s: the picture's name must end in .png or .pdf\n",
            out.c_str());
    return Usage();
  }
  bool written;
  if (EndsWith(out, ".pdf")) {
    written = WritePdf(format, bytes, out, &error);
  } else {
    DotPage page;
    DecodePrint(format, bytes, &page);
    written = page.WritePng(out, &error);
  }
  if (!written) {
    fprintf(stderr, "atlas16-printview: %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
