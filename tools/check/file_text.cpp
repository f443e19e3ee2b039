/*
 * Finds data files, loose or inside an archive, and gives back their bytes, macro lines and the
 * messages left along the way. An archive member's bytes are taken from the shared work buffers
 * workBufC and workBufA, so these must be allocated before a lookup and copied out before the next
 * extraction. TakeMessages empties the text buffer after each lookup, which keeps one file's
 * messages from being reported with another's.
 */
#include "file_text.h"

#include <cstring>
#include <vector>

#include "archive/extract_buffers.h"
#include "archive/findfile.h"
#include "archive/zoo.h"
#include "platform/dos/file.h"
#include "state/textbuf.h"
#include "state/workbufs.h"
#include "text/showfile.h"
#include "text/textwindow.h"

namespace {

constexpr size_t kMaxLine = 255;

// The member's start lies in workBufC and its remainder in workBufA, so the order of the two
// appends matters.
std::string Extracted() {
  std::string s(reinterpret_cast<const char*>(workBufC), extractCountC);
  s.append(reinterpret_cast<const char*>(workBufA), extractCountA);
  return s;
}

bool ReadLoose(const std::string& path, std::string* bytes) {
  int h = DosOpen(path.c_str(), kOpenRead);
  if (h < 0) return false;
  char buf[4096];
  int n;
  while ((n = DosRead(h, buf, sizeof buf)) > 0) bytes->append(buf, static_cast<size_t>(n));
  DosClose(h);
  // Zero is the end of the file and a negative count a read error; after an error the bytes read
  // so far stay in *bytes.
  return n == 0;
}

}  // namespace

std::string TakeMessages() {
  std::string out;
  for (TextLine* l = textBuffer.head; l; l = l->next) {
    // The last line is still being written, so its length is the column; an earlier line may fill
    // its whole width with no terminator.
    size_t n = l == textBuffer.last ? static_cast<size_t>(textBuffer.column)
                                    : strnlen(l->text, kTextLineWidth);
    out.append(l->text, n);
    out += '\n';
  }
  TextReset();
  return out;
}

FoundFile ReadFound(const std::string& name, const char* searchPath, std::string* messages) {
  FoundFile f;
  FoundAs as = FoundAs::Loose;
  const char* path = FindFile(name.c_str(), searchPath, &as);
  *messages += TakeMessages();
  if (!path) return f;
  f.path = path;
  f.member = as == FoundAs::Member;
  if (f.member) {
    f.bytes = Extracted();
  } else if (!ReadLoose(f.path, &f.bytes)) {
    // An empty path makes Found() false, so an unreadable file counts as not found.
    f.path.clear();
  }
  return f;
}

bool ReadTextPath(const std::string& name, std::string* bytes) {
  std::string path = TextFilePath(name.c_str());
  TakeMessages();
  size_t open = path.find('(');
  if (open == std::string::npos) return ReadLoose(path, bytes);
  size_t close = path.find(')', open);
  std::string archive = path.substr(0, open);
  // For "A.ZOO(B.TXT)" open is 5 and close 11, so the member is the 5 characters from 6; without a
  // closing bracket it is all the rest.
  std::string member =
      path.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  int16_t status = ZooExtract(archive.c_str(), member.c_str());
  TakeMessages();
  if (status != 0) return false;
  *bytes = Extracted();
  return true;
}

std::vector<std::string> MacroLines(const FoundFile& f) {
  std::vector<std::string> lines;
  std::string line;
  if (f.member) {
    for (size_t i = 0; i < f.bytes.size();) {
      line.clear();
      for (; i < f.bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(f.bytes[i]);
        // The newline is tested before the length, so a line of exactly 255 characters ends here
        // without an empty line after it, which would end the macro.
        if (c == '\n') {
          ++i;
          break;
        }
        if (c < 32 || c > 126) continue;
        // The character that finds the line full is dropped: 300 printable characters give lines
        // of 255 and 44.
        if (line.size() == kMaxLine) {
          ++i;
          break;
        }
        line += static_cast<char>(c);
      }
      if (line.empty()) break;
      lines.push_back(line);
    }
    return lines;
  }
  for (char c : f.bytes) {
    if (c == '\r') continue;
    line += c;
    // Here the newline stays in the line and counts towards the 255, and an empty line does not
    // end the macro.
    if (c == '\n' || line.size() == kMaxLine) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
